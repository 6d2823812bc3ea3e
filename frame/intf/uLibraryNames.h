// The file names of the host's libraries.
#pragma once

// Found through the loader of the business container.
inline constexpr char kBizContnrLibrary[] = "BizContnr.dll";
inline constexpr char kCoreObjectLibrary[] = "TradeCore.dll";
inline constexpr char kParamLibrary[] = "ParamStore.dll";
inline constexpr char kSecurityLibrary[] = "CipherKit.dll";
inline constexpr char kPassWordLibrary[] = "PasswordCipher.dll";
inline constexpr char kSysAPIsLibrary[] = "SysAPIs.dll";
inline constexpr char kSettingLibrary[] = "Settings.dll";
inline constexpr char kResLibrary[] = "LangRes.dll";
inline constexpr char kSkinLibrary[] = "Skin.dll";
inline constexpr char kDebugLibrary[] = "DebugLog.dll";
inline constexpr char kNetworkLibrary[] = "Network.dll";
inline constexpr char kUpdaterLibrary[] = "Updater.dll";
inline constexpr char kSiteMngLibrary[] = "SiteMng.dll";
inline constexpr char kCertMngLibrary[] = "CertMng.dll";
inline constexpr char kCertAccessLibrary[] = "CertAccess.dll";
inline constexpr char kAutoTradeLibrary[] = "AutoTrade.dll";
inline constexpr char kTestLibrary[] = "HostTest.dll";
inline constexpr char kUsageTrackLibrary[] = "UsageTrack.dll";
inline constexpr char kLoginLibrary[] = "Login.dll";

// Loaded by the module itself, from the application folder, when they are there.
inline constexpr char kGUIDesignLibrary[] = "GUIDesign.dll";
inline constexpr char kFirmCertLibrary[] = "mireva.dll";
inline constexpr char kGmCertLibrary[] = "GmCert.dll";
inline constexpr char kGmConfigLibrary[] = "GmConfig.dll";
inline constexpr char kOnlineServiceLibrary[] = "OnlineService.dll";

// Never loaded: its file version carries the build number that the login windows show.
inline constexpr char kVersionStampFile[] = "BuildStamp.dll";
