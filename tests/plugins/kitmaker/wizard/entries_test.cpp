#include "tests/plugins/kitmaker/wizard/kit_wizard_fixture.h"

#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>

#include <optional>

namespace tessaly {
namespace {

using namespace testkit;

using KitEntries = KitWizard;

const QString kSizeRange = "Please enter an integer between 120 and 10000.";
const QString kDelayRange = "Please enter a number between 0 and 3600.";
const QString kLimitRange = "Please enter an integer between 300 and 1000000.";

/// Types the text and leaves the page by `button`: refused, the page stays with the entry chosen.
void ExpectRefused(QWizard& wizard, const char* edit, const QString& text, const QString& message,
                   QWizard::WizardButton button = QWizard::NextButton)
{
    const int page = wizard.currentId();
    auto& entry = Child<QLineEdit>(wizard, edit);
    entry.setText(text);
    ExpectMessageBox(message);
    Click(wizard, button);
    EXPECT_EQ(wizard.currentId(), page) << text.toStdString();
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.focusWidget(), &entry);
    EXPECT_EQ(entry.selectedText(), text);
}

TEST_F(KitEntries, TakesCustomSizesFrom120To10000)
{
    KitSettings settings;
    EXPECT_TRUE(Run(settings, [](QWizard& wizard) {
        GoTo(wizard, Size);
        Child<QLineEdit>(wizard, "customWidth").setText("119");
        Click(wizard, "keepSize");
        Click(wizard, QWizard::NextButton); // not used, so not asked
        Click(wizard, QWizard::BackButton);
        Click(wizard, "restrictSize");
        Click(wizard, "sizeCustom");
        for (const QString& wrong : {"119", "10001", "", "4oo"})
            ExpectRefused(wizard, "customWidth", wrong, kSizeRange);
        Child<QLineEdit>(wizard, "customWidth").setText("10000");
        ExpectRefused(wizard, "customHeight", "119", kSizeRange, QWizard::BackButton);
        ExpectRefused(wizard, "customHeight", "0", kSizeRange, QWizard::FinishButton);
        Child<QLineEdit>(wizard, "customHeight").setText("120");
        Click(wizard, QWizard::NextButton);
        EXPECT_EQ(wizard.currentId(), Quality);
        Click(wizard, QWizard::FinishButton);
    }));
    EXPECT_EQ(settings.pictureSize, PictureSize::Custom);
    EXPECT_EQ(settings.customWidth, 10000);
    EXPECT_EQ(settings.customHeight, 120);
    EXPECT_EQ(settings.maxPictureWidth, 10000);
    EXPECT_EQ(settings.maxPictureHeight, 120);
}

TEST_F(KitEntries, TakesTheDelayInSecondsUpToAnHour)
{
    const struct {
        QString typed;
        std::optional<int> ms;
    } cases[] = {{"2.5", 2500},          {"0", 0},
                 {"3600", 3600000},      {"0.25", 250},
                 {"3601", std::nullopt}, {"-1", std::nullopt},
                 {"soon", std::nullopt}};
    for (const auto& delay : cases) {
        KitSettings settings;
        settings.delayMs = 1500;
        EXPECT_EQ(Run(settings,
                      [&](QWizard& wizard) {
                          GoTo(wizard, Show);
                          EXPECT_EQ(Child<QLineEdit>(wizard, "delay").text(), "1.5");
                          if (!delay.ms) {
                              ExpectRefused(wizard, "delay", delay.typed, kDelayRange, QWizard::FinishButton);
                              return Click(wizard, QWizard::CancelButton);
                          }
                          Child<QLineEdit>(wizard, "delay").setText(delay.typed);
                          Click(wizard, QWizard::FinishButton);
                      }),
                  delay.ms.has_value());
        EXPECT_EQ(settings.delayMs, delay.ms.value_or(1500)) << delay.typed.toStdString();
    }
}

TEST_F(KitEntries, ShowsAndReadsTheDelayInTheUsersNotation)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    for (const auto& [stored, shown, typed, taken] :
         {std::tuple(1500, "1,5", "2,5", 2500), std::tuple(3600000, "3600", "0.75", 750)}) {
        KitSettings settings;
        settings.delayMs = stored;
        EXPECT_TRUE(Run(settings, [&, shown = shown, typed = typed](QWizard& wizard) {
            GoTo(wizard, Show);
            auto& delay = Child<QLineEdit>(wizard, "delay");
            EXPECT_EQ(delay.text(), shown);
            delay.setText(typed);
            Click(wizard, QWizard::FinishButton);
        }));
        EXPECT_EQ(settings.delayMs, taken);
    }
}

TEST_F(KitEntries, HoldsTheSizeLimitToThePlayersOwnSizeOnlyWhileItIsTicked)
{
    KitSettings settings;
    settings.basePlayerKB = 300;
    EXPECT_TRUE(Run(settings, [](QWizard& wizard) {
        GoTo(wizard, Link);
        auto& limit = Child<QLineEdit>(wizard, "limitKB");
        EXPECT_FALSE(limit.isEnabled());
        EXPECT_EQ(limit.text(), "1000");
        limit.setText("299");
        Click(wizard, QWizard::FinishButton);
    }));
    EXPECT_FALSE(settings.limitPlayerSize);
    EXPECT_EQ(settings.limitedPlayerSizeKB, 1000);

    EXPECT_TRUE(Run(settings, [](QWizard& wizard) {
        GoTo(wizard, Link);
        Click(wizard, "limitSize");
        EXPECT_TRUE(Child<QLineEdit>(wizard, "limitKB").isEnabled());
        for (const QString& wrong : {"299", "1000001", "1e3"})
            ExpectRefused(wizard, "limitKB", wrong, kLimitRange, QWizard::FinishButton);
        Child<QLineEdit>(wizard, "limitKB").setText("300");
        Click(wizard, QWizard::FinishButton);
    }));
    EXPECT_TRUE(settings.limitPlayerSize);
    EXPECT_EQ(settings.limitedPlayerSizeKB, 300);
}

} // namespace
} // namespace tessaly
