#include "platform/base/folders.h"
#include "platform/modules/classes.h"
#include "platform/modules/error_info.h"
#include "platform/modules/shared_library.h"
#include "resources/strings/general.h"
#include "shared/support/help.h"
#include "shared/support/interface_errors.h"
#include "shared/support/machine_settings.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"
#include "shared/support/version_info.h"
#include "tests/kit/kit.h"
#include "tests/shared/support/module/greeter.h"

namespace tessaly {
namespace {

using namespace modules;
using namespace testkit;

Created<IGreeter> CreateGreeter(const QUuid& classId = kGreeterClass)
{
    return CreateInstance<IGreeter>(MachineSettings(), classId);
}

std::shared_ptr<IGreeter> RegisteredGreeter()
{
    EXPECT_EQ(RegisterModule(ToolPath("greeter.so")), S_OK);
    return CreateGreeter().object;
}

TEST(Modules, ClassIdsResolveOnlyThroughRegistration)
{
    const SharedLibrary module(ToolPath("greeter.so"));
    EXPECT_EQ(CreateGreeter().result, REGDB_E_CLASSNOTREG);

    auto greeter = RegisteredGreeter();
    ASSERT_TRUE(greeter);
    EXPECT_EQ(CreateInstance<IClassFactory>(MachineSettings(), kGreeterClass).result, E_NOINTERFACE);

    const auto canUnloadNow = module.Find<decltype(DllCanUnloadNow)>("DllCanUnloadNow");
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    greeter.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST(Modules, WrongRegistrationsFailWithTheirCodes)
{
    const QUuid other = *ParseClassId("{65120083-fd1a-11D0-9475-00A02416ECC4}");
    for (const auto& [path, result] : {std::pair{ToolPath("greeter.so"), CLASS_E_CLASSNOTAVAILABLE},
                                       {"libuitexts.so", CO_E_ERRORINDLL},
                                       {"missing.so", CO_E_DLLNOTFOUND},
                                       {WriteFile(HomePath("text.so"), "text"), CO_E_DLLNOTFOUND}}) {
        RegisterClass(MachineSettings(), other, "Other", path);
        EXPECT_EQ(CreateGreeter(other).result, result) << path.toStdString();
    }
    for (const char* text :
         {"", "../x.so", "65120083-FD1A-11D0-9475-00A02416ECC4", "{65120083-FD1A-11D0-9475-00A02416ECC4}x"})
        EXPECT_FALSE(ParseClassId(text)) << text;
}

TEST(Modules, EachHasItsOwnQueueStringsAndProfile)
{
    const auto greeter = RegisteredGreeter();
    ReportMessage(ids::ApplicationTitle);
    greeter->QueueTitle();
    EXPECT_EQ(greeter->Succeed(), S_OK);

    EXPECT_EQ(TakeMessages(), "Tessaly");
    EXPECT_EQ(greeter->TakePending(), "Greeter");
    EXPECT_FALSE(Profile().FindInt("Runs", "Count"));
    EXPECT_EQ(ReadFile(HomePath(".config/Velmora/Tessaly Studio Greeter.ini")), "[Runs]\nCount=1\n");
}

TEST(Modules, ErrorInformationCrossesOnceAndIsNeverStale)
{
    const auto greeter = RegisteredGreeter();
    EXPECT_EQ(greeter->Fail(), E_ACCESSDENIED);
    ReportComError(*greeter, kGreeterClass);
    EXPECT_EQ(TakeMessages(), "") << "an interface without error information";
    ReportComError(*greeter, IGreeter::kId, ids::ErrorCode, "7");
    EXPECT_EQ(TakeMessages(), "Error 7\n\nNo greeting today");
    EXPECT_FALSE(TakeErrorInfo());

    greeter->Fail();
    greeter->Succeed();
    EXPECT_FALSE(TakeErrorInfo());

    // A plug-in that sets its error information itself gives a text from outside like any other.
    greeter->Fail();
    SetErrorInfo({.description = "No\x1b[2J greeting\r\ntoday\a" + QString("x ").repeated(2500)});
    ReportComError(*greeter, IGreeter::kId);
    const QString shown = "No\\x1b[2J greeting\ntoday\\x07";
    EXPECT_EQ(TakeMessages(), shown + QString("x ").repeated(2500).left(4096 - shown.size()));
}

TEST(Modules, ErrorInformationNamesItsSourceAndHelp)
{
    SetHelpFilePath();
    ReportMessage(ids::OutOfMemory);
    SetComErrorInfo(IGreeter::kId);
    EXPECT_THAT(TakeErrorInfo().value(),
                testing::FieldsAre("Out of memory.", "{2FCD31FF-AAAA-11D0-9475-00A02416ECC4}", "Tessaly",
                                   InstalledFile("TSGuide.html"), 0x30000 + 61475));

    const DispatchError remote(
        {.description = "Busy", .source = "Other", .helpFile = "other.html", .helpContext = 5}, E_FAIL);
    EXPECT_EQ(ReportExceptionToCom(remote, IGreeter::kId), E_FAIL);
    EXPECT_THAT(TakeErrorInfo().value(), testing::FieldsAre("Busy", testing::_, "Other", "other.html", 5));
    EXPECT_EQ(TakeMessages(), "");
}

TEST(ResourceLibrary, TellsItsLanguageAndVersion)
{
    const SharedLibrary library(InstalledFile("libuitexts.so"));
    const auto getLang = library.Find<int(std::uint16_t*)>("GetLang");
    std::uint16_t language = 0;
    EXPECT_EQ(getLang(&language), 1);
    EXPECT_EQ(language, 0x0409);
    EXPECT_EQ(getLang(nullptr), 0);
    EXPECT_EQ(GetResourceLanguage(), 0x0409);
    EXPECT_EQ(CFileVersionInfo::Load().value().fileVersion, "3.0.022");

    EXPECT_TRUE(FreeResourceLibrary());
    EXPECT_FALSE(FreeResourceLibrary());
    EXPECT_EQ(GetResourceLanguage(), 0x0409);
    EXPECT_FALSE(CFileVersionInfo::Load());
    EXPECT_TRUE(LoadResourceLibrary());
}

std::pair<int, QByteArray> RunInstalledIn(const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TESSALY_INSTALL_FOLDER", folder);
    ChildProcess program(ToolPath("tests_shared_support_program"), {}, environment);
    EXPECT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    return {program.exitCode(), program.readAll()};
}

TEST(Program, ShowsExceptionsAndLastMessagesAndNeedsItsResources)
{
    const std::pair<int, QByteArray> normal{0, "Thrown by a handler\nLeft to Tessaly Album\n"};
    EXPECT_EQ(RunInstalledIn(InstallFolder()), normal);
    EXPECT_THAT(
        RunInstalledIn(HomePath()),
        testing::Pair(1, "Failed to load application resources.|Please re-install the Tessaly software.\n"));

    MachineSettings().WriteString("Installed", "Location", InstallFolder() + '/');
    EXPECT_EQ(RunInstalledIn(HomePath()), normal);
}

} // namespace
} // namespace tessaly
