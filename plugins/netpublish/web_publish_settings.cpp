#include "plugins/netpublish/web_publish_settings.h"

#include "plugins/inet/session.h"
#include "shared/support/profile.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";
constexpr char kSelectAll[] = "SelectAll";
constexpr char kFtpAddress[] = "FTPDirURL";
constexpr char kFtpUser[] = "FTPUser";
constexpr char kHttpAddress[] = "HTTPDirURL";
constexpr char kLayout[] = "Layout";
constexpr char kStyle[] = "Style";
constexpr char kCustomBackground[] = "CustomBgFile";
constexpr char kCustomBold[] = "CustomTextBold";
constexpr char kCustomTextColor[] = "CustomTextColor";
constexpr char kCustomLinkColor[] = "CustomLinkColor";
constexpr char kCustomVisitedLinkColor[] = "CustomFLinkColor";
constexpr char kBorders[] = "PicBorders";
constexpr char kShrink[] = "ShrinkPics";
constexpr char kPublishFtp[] = "PublishFTP";
constexpr char kViewWithBrowser[] = "ViewWithBrowser";
constexpr char kMakeShortcut[] = "MakeShortcut";
constexpr char kFieldCount[] = "NumFields";
constexpr char kFieldFormat[] = "Field%1";

constexpr int kFirstField = static_cast<int>(PIField::Name);
constexpr int kLastField = static_cast<int>(PIField::Memo1);

/// The profile keeps colours as 0x00BBGGRR numbers, as other versions read them.
int ToColorRef(QRgb color)
{
    return qRed(color) | qGreen(color) << 8 | qBlue(color) << 16;
}

QRgb FromColorRef(int colorRef)
{
    return qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

QRgb GetColor(const SettingsFile& profile, const char* name, QRgb fallback)
{
    return FromColorRef(profile.GetInt(kSection, name, ToColorRef(fallback)));
}

std::vector<PIField> LoadFields(const SettingsFile& profile, int count)
{
    std::vector<PIField> fields;
    for (int index = 0; index < std::min(count, CWebPublishSettings::kMaxFields); ++index) {
        const int id = profile.GetInt(kSection, QString(kFieldFormat).arg(index), kFirstField);
        if (id >= kFirstField && id <= kLastField)
            fields.push_back(PIField{id});
    }
    return fields;
}

} // namespace

WebStyle CWebPublishSettings::GetStyle() const
{
    if (style != kCustomStyle)
        return GetWebStyle(style);
    WebStyle custom = GetWebStyle(0);
    custom.nameId = StringId::None;
    custom.preview.clear();
    custom.background.clear();
    custom.frameKind = FrameKind::Plain;
    custom.pageWidth = 0;
    custom.boldText = customBold;
    custom.textColor = customTextColor;
    custom.linkColor = customLinkColor;
    custom.visitedLinkColor = customVisitedLinkColor;
    return custom;
}

void CWebPublishSettings::Load()
{
    const SettingsFile profile = Profile();
    selectAll = profile.GetBool(kSection, kSelectAll, selectAll);
    ftpAddress = profile.GetString(kSection, kFtpAddress, ftpAddress);
    ftpUser = profile.GetString(kSection, kFtpUser, ftpUser);
    httpAddress = profile.GetString(kSection, kHttpAddress, httpAddress);

    if (const int stored = profile.GetInt(kSection, kLayout, static_cast<int>(layout));
        stored >= static_cast<int>(WebLayout::OneLargePicture) &&
        stored <= static_cast<int>(WebLayout::IndexWithLinks))
        layout = WebLayout{stored};
    if (const int stored = profile.GetInt(kSection, kStyle, style);
        stored >= kCustomStyle && stored < kWebStyleCount)
        style = stored;

    customBackgroundFile = profile.GetString(kSection, kCustomBackground, customBackgroundFile);
    customBold = profile.GetBool(kSection, kCustomBold, customBold);
    customTextColor = GetColor(profile, kCustomTextColor, customTextColor);
    customLinkColor = GetColor(profile, kCustomLinkColor, customLinkColor);
    customVisitedLinkColor = GetColor(profile, kCustomVisitedLinkColor, customVisitedLinkColor);

    if (layout != WebLayout::ManySmallPictures) {
        addBorders = profile.GetBool(kSection, kBorders, addBorders);
        shrinkPictures = profile.GetBool(kSection, kShrink, shrinkPictures);
    }
    publishFtp = profile.GetBool(kSection, kPublishFtp, publishFtp);
    viewWithBrowser = profile.GetBool(kSection, kViewWithBrowser, viewWithBrowser);
    makeShortcut = profile.GetBool(kSection, kMakeShortcut, makeShortcut);

    if (const int count = profile.GetInt(kSection, kFieldCount, -1); count >= 0)
        fields = LoadFields(profile, count);
}

void CWebPublishSettings::Save() const
{
    const SettingsFile profile = Profile();
    profile.WriteInt(kSection, kSelectAll, selectAll);
    if (publishFtp) {
        // The password is asked for on each run; an address holds none in the profile.
        profile.WriteString(kSection, kFtpAddress, inet::WithoutPassword(ftpAddress));
        profile.WriteString(kSection, kFtpUser, ftpUser);
        profile.WriteString(kSection, kHttpAddress, inet::WithoutPassword(httpAddress));
    }
    profile.WriteInt(kSection, kLayout, static_cast<int>(layout));
    profile.WriteInt(kSection, kStyle, style);
    profile.WriteString(kSection, kCustomBackground, customBackgroundFile);
    profile.WriteInt(kSection, kCustomBold, customBold);
    profile.WriteInt(kSection, kCustomTextColor, ToColorRef(customTextColor));
    profile.WriteInt(kSection, kCustomLinkColor, ToColorRef(customLinkColor));
    profile.WriteInt(kSection, kCustomVisitedLinkColor, ToColorRef(customVisitedLinkColor));
    profile.WriteInt(kSection, kBorders, addBorders);
    profile.WriteInt(kSection, kShrink, shrinkPictures);
    profile.WriteInt(kSection, kPublishFtp, publishFtp);
    profile.WriteInt(kSection, kViewWithBrowser, viewWithBrowser);
    profile.WriteInt(kSection, kMakeShortcut, makeShortcut);
    profile.WriteInt(kSection, kFieldCount, static_cast<int>(fields.size()));
    for (std::size_t index = 0; index < fields.size(); ++index)
        profile.WriteInt(kSection, QString(kFieldFormat).arg(index), static_cast<int>(fields[index]));
}

} // namespace tessaly
