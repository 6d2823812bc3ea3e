// Every export that the module looks for in the host's libraries. An interface is handed out through the first
// parameter.
#pragma once

#include <vector>

#include "frame/intf/uBizContnrIntf.h"
#include "frame/intf/uExportType.h"
#include "frame/intf/uFormIntf.h"
#include "frame/intf/uLoginPIntf.h"
#include "frame/intf/uSecurityIntf.h"
#include "frame/intf/uServiceIntf.h"
#include "frame/intf/uStockBaseIntf.h"

using TSiteServerInfoDynArray = std::vector<TSiteServerInfo>;

namespace api {

// Business container
STDCALL_EXPORT(LoadLibraryEx, HMODULE(const char* fileName));
STDCALL_EXPORT(DLLBizContnr, HWND(int reserved));
STDCALL_EXPORT(LastActiveBizWHnd, HWND());
STDCALL_EXPORT(LoadBizContnr, int(int param));
STDCALL_EXPORT(HQInitInfoTransIntf, void(Intf<IHQInitInfoTrans>&));
STDCALL_EXPORT(QueryUserRight, void(Intf<IQueryUserRight>&));
STDCALL_EXPORT(DoSiteMngIntf, void(Intf<IDoSiteMng>&));
STDCALL_EXPORT(DoServiceCheckIntf, void(Intf<IServiceCheck>&));
STDCALL_EXPORT(DoChangeCodesIntf, void(Intf<IUnknown>&));
STDCALL_EXPORT(OpenKeyboard, void(Intf<IUnknown>&));
STDCALL_EXPORT(RegArbIntf, void(Intf<IUnknown>&));
STDCALL_EXPORT(RegExtIntf, void(Intf<IUnknown>&));
STDCALL_EXPORT(RegIntf, void(Intf<IUnknown>&));
STDCALL_EXPORT(RegMaiDanIntf, void(Intf<IUnknown>&));
STDCALL_EXPORT(RegServiceIntf, void(Intf<IUnknown>&));
STDCALL_EXPORT(StrategyTradeIntf, void(Intf<IUnknown>&));

// Core objects
STDCALL_EXPORT(ItemByID, void(Intf<IUnknown>&, const GUID& iid, int id));
STDCALL_EXPORT(DataByID, void(Intf<IUnknown>&, const GUID& iid, int id));
STDCALL_EXPORT(AccountMngIntf, void(Intf<IAccountMgr>&));
STDCALL_EXPORT(ServerTime, void(Intf<IServerTime>&));

// Parameters
STDCALL_EXPORT(DLLParser, void(Intf<IParamParser>&, const String& fileName));
STDCALL_EXPORT(MakeServerList, void(Intf<IServerList>&, const TSiteServerInfoDynArray& sites));
STDCALL_EXPORT(RemoveDLLParser, bool(const String& fileName, bool save));
STDCALL_EXPORT(AccountList, void(Intf<IAccountParamList>&));
STDCALL_EXPORT(CellList, void(Intf<ICellList>&));

// Debug log, language, skin
STDCALL_EXPORT(GetDebugIntf, void(Intf<IDebug>&));
STDCALL_EXPORT(GetTcpDebugIntf, void(Intf<ITcpDebug>&));
STDCALL_EXPORT(DLLDebug, int());
STDCALL_EXPORT(LangEngin, void(Intf<ILangEngin>&));
STDCALL_EXPORT(SkinInft, void(Intf<ISkin>&));
STDCALL_EXPORT(SkinCtl, int(TControl* control));

// System API
STDCALL_EXPORT(MessageBox,
               int(const String& text, const String& caption, const String& buttons, const String& moreInfoFile,
                   int flags, HWND owner));
STDCALL_EXPORT(MsgBoxMoreInfo, int(const String& caption, const String& text, const String& moreText, int& value));
STDCALL_EXPORT(QNInputPassword,
               bool(const String& caption, const String& message, bool check, const String& allowedChars, int minLength,
                    int maxLength, String& password, const String& reservedText, bool reservedFlag));
STDCALL_EXPORT(QNInputQuery, bool(const String& caption, const String& prompt, String& value, bool masked));
STDCALL_EXPORT(QNInputRSAKey, bool(const String& caption, const String& prompt, String& code1, String& code2));
STDCALL_EXPORT(SoftKeyBoardInputN,
               void(int left, int right, int top, TEdit* edit, const Intf<IEncodeInfo>& holder,
                    const String& allowedChars));
STDCALL_EXPORT(ProtocolConfirm,
               bool(HWND owner, const String& page, const String& caption, const String& buttons, int flags));
STDCALL_EXPORT(ShowInfoPrompt, void(const String& caption, const String& text, int width, int height));
STDCALL_EXPORT(Scaleby, bool(TForm* form, int ratio));
STDCALL_EXPORT(CheckVer, bool(const String& fileName, const String& version));
STDCALL_EXPORT(DoPhoneBind, bool(const String& account));
// Throws for a text that it cannot read.
STDCALL_EXPORT(GetDateTime, TDateTime(const String& text, uint8_t flag));
STDCALL_EXPORT(GetIPFromInt, int(String& ipText, int64_t number, int flag));
STDCALL_EXPORT(InitDataBase, int());
STDCALL_EXPORT(EventListIntf, void(Intf<IEventList>&));

// Settings. A content is a text, a file or an address; buttons are captions separated by "||".
STDCALL_EXPORT(DLLShowPublicInfo, bool(const String& caption, const String& content, int kind));
STDCALL_EXPORT(DLLShowConfirmInfo, bool(const String& caption, const String& text, int kind, int, int));
STDCALL_EXPORT(DLLShowFXInfoReturn,
               bool(String& answer, const String& caption, const String& content, int kind, const String& checkText,
                    const String& buttons, int, int, int));
STDCALL_EXPORT(DLLShowFXInfo,
               bool(const String& caption, const String& content, int kind, const String& checkText,
                    const String& buttons, int, int, int));
STDCALL_EXPORT(DLLShowListInfo,
               bool(const String& caption, const Intf<IDataList>& list, int kind, const String& checkText,
                    const String& buttons));
STDCALL_EXPORT(SysPopHint, void(const String& text));
STDCALL_EXPORT(ShowLastLoginInfo, void(const Intf<IAccount>& account, int mode));
STDCALL_EXPORT(StartMachineManagerThread, void(uint8_t flag, const Intf<IAccount>& account));

// Security primitives
STDCALL_EXPORT(LoadAES, void(Intf<IAES>&));
STDCALL_EXPORT(LoadAESECB, void(Intf<IAES>&));
STDCALL_EXPORT(LoadBlowFish, void(Intf<IBlowFish>&));
STDCALL_EXPORT(LoadCRC32, void(Intf<ICRC32>&));
STDCALL_EXPORT(LoadMD5, void(Intf<IHash>&));
STDCALL_EXPORT(LoadSHA1, void(Intf<IHash>&));

// Password encryption. Not 0 on success; the result lies in memory from `memory`.
STDCALL_EXPORT(Encrypt, int(int length, const char* data, int& outLength, void*& outData, const TMemFuncs* memory));

// Network
STDCALL_EXPORT(HttpInft, void(Intf<IHttpClient>&, const Intf<IAsyncTCPClient>& connection));
STDCALL_EXPORT(AsyncSslInft, void(Intf<IAsyncTCPClient>&));

// Updater
STDCALL_EXPORT(DoUpdaterEx, uint8_t(bool force));
STDCALL_EXPORT(IsSysNeedUpdate, uint8_t(const String& upgradeText));
STDCALL_EXPORT(SetTcpIntf, void(const Intf<IAsyncTCPClient>& connection));
STDCALL_EXPORT(UpdateInfoList, void(Intf<IUpdateInfoList>&));
STDCALL_EXPORT(UpdateVer, void(String& version));

// Site management
STDCALL_EXPORT(CommunictionServerSet, TFormClass());
STDCALL_EXPORT(DoSiteMng, TFormClass());
STDCALL_EXPORT(SiteSpeedTest, TFormClass());
STDCALL_EXPORT(SpeedTestIntf, void(Intf<ISpeedTest>&));

// Certificate management
STDCALL_EXPORT(DoCertUpdate, bool(const Intf<IAccount>& account, bool force, const String& address));
STDCALL_EXPORT(DoMachineCodeManager, void(const Intf<IAccount>& account, const Intf<ILoginProcess>& process));
STDCALL_EXPORT(DoSMSCheck, bool(const Intf<IAccount>& account, int, bool, int));
STDCALL_EXPORT(GetSmsPsw, void(const Intf<IAccount>& account, const Intf<ILoginProcess>& process));
STDCALL_EXPORT(DoCertMng, bool(const Intf<IAccount>& account, int opIndex, const Intf<ILoginProcess>& process));

// Certificate access. The three checks answer 0 on success; `length` arrives as the capacity of the buffer.
CDECL_EXPORT(QN_USB_GetCertContext, int(int kind, const char* name, TCertContext* buffer, int capacity));
CDECL_EXPORT(QN_USB_GetValidDays, int(intptr_t handle, const char* text2, const char* text1));
CDECL_EXPORT(QN_SSL_GetValidDays, int(intptr_t handle));
CDECL_EXPORT(QN_CreateSSOPkg, int(intptr_t handle, const char* text, char* buffer, int& length));
CDECL_EXPORT(QN_GetKeyState, int(intptr_t handle, const char* certType));
CDECL_EXPORT(QN_VerifySSOToken, int(intptr_t handle, const char* token));
CDECL_EXPORT(qjc_get_last_error, const char*());

// Automatic trading, test
STDCALL_EXPORT(AutoTradeIntf, void(Intf<IAutoTradePlatform>&));
STDCALL_EXPORT(DoTest, int());

// Usage tracking. All but the creation of a tracker answer 0 on success.
STDCALL_EXPORT(Uvt_Track_Init, int(const char* appPath));
STDCALL_EXPORT(Uvt_Track_CreateTracker, int());
STDCALL_EXPORT(Uvt_Track_SetTrackerOption, int(int tracker, const char* name, const char* value));
STDCALL_EXPORT(Uvt_Track_SetCustomVariable,
               int(int tracker, int index, const char* name, const char* value, int scope));
STDCALL_EXPORT(Uvt_Track_DoTrack, int(int tracker, void* buffer, int flag, int timeout));
STDCALL_EXPORT(Uvt_Track_SetProxy, void(const TTrackProxy* proxy));
STDCALL_EXPORT(Uvt_Track_DestroyTracker, int(int tracker));
STDCALL_EXPORT(Uvt_Track_Finalize, int());

// GUI design
STDCALL_EXPORT(GUIDesign, void(TForm* form));
STDCALL_EXPORT(GUISave, void(TForm* form, const String& fileName, const String& layoutId));

// The firm's certificate library: writes at most 32 bytes and answers 0 on success.
STDCALL_EXPORT(getCertinfo, int(const char* request, char* keyPassword));

// Online service
STDCALL_EXPORT(CallLvOnlineService, void(const char* reserved, const char* title));

// National cryptography
using TGmPinCall = int(int op, int idType, const char* exchange, int kind, const char* account, int useDefaultPin,
                       const char* pin, const char* password, const char* gmUrl);
CDECL_EXPORT(GmCheck, TGmPinCall);
CDECL_EXPORT(GmSetPin, TGmPinCall);
CDECL_EXPORT(GmGetPin, TGmPinCall);
CDECL_EXPORT(GmCert,
             int(int op, const char* clientMark, const char* versionMark, const char* secuFlag, int serverId,
                 int branchNo, int idType, const char* exchange, int kind, const char* account, int useDefaultPin,
                 const char* pin, const char* password, const char* gmUrl));
CDECL_EXPORT(GmCertStatus,
             int(int op, const char* clientMark, const char* versionMark, const char* secuFlag, int serverId,
                 int branchNo, int idType, const char* exchange, int kind, const char* account, int useDefaultPin,
                 const char* pin, const char* password, const char* gmUrl, char* buffer));
CDECL_EXPORT(GmGetDiskInfo,
             int(const char* machineCode, const char* cpuId, const char* diskSerialId, const char* terminalOs,
                 const char* computerName, const char* diskInfo, const char* diskVol, const char* systemSerialId,
                 const char* safetyInfo));
// Writes each bound into a buffer of 11 bytes and answers 1 when it did.
CDECL_EXPORT(GmConfigInit, int(const char* server, char* beginOut, char* endOut));

}  // namespace api
