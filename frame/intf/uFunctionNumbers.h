// The numbers of business requests, of host functions and of notifications to the business container.
#pragma once

enum TRequestNo : int {
    // Logging in
    reqTradeLogin = 1001,
    reqPreLogin = 1015,
    reqTellerLogin = 1100,
    reqFuturesLogin = 4010,
    reqAuthLogin = 8000,
    reqOpenIdAccounts = 8001,
    reqOpenIdBind = 8002,

    // Second factors and passwords
    reqTokenAuth = 1005,
    reqTokenAuthSession = 1007,
    reqCertOperation = 1009,
    reqAccountLookup = 1048,
    reqTokenSync = 1049,
    reqPasswordChange = 3010,
    reqSmsLoginNotice = 4012,

    // Program and configuration
    reqSaveAgreementConfirm = 1016,
    reqUserConfigQuery = 1017,
    reqConfigFileDownload = 1038,
    reqConfigFileList = 1039,
    reqClientInfoReport = 3129,
    reqVersionInfo = 60003,

    // Rights and notices
    reqClientRightsQuery = 1020,
    reqClientRightsOpen = 1022,
    reqReservedInfo = 1043,
    reqClientRightsList = 1054,
    reqStockHolderQuery = 2507,
    reqHolderRightsUpdate = 3181,
    reqSettlementConfirm = 4003,
    reqClientNoticeQuery = 4709,
    reqAssureScaleWarning = 8308,

    // Risk and suitability
    reqRiskInfoQuery = 1104,
    reqRiskLevelConfirm = 1105,
    reqSetCorpRiskLevel = 2122,
    reqClientDataCheck = 3080,
    reqProductRiskChangeQuery = 3097,
    reqClientRiskInfo = 3119,
    reqRiskDisclosureRecord = 3151,
    reqRiskAssessmentQuery = 3155,
    reqRiskNoticeQuery = 3174,
    reqEligBusiKindQuery = 3176,
    reqClientInfoQuery = 3507,
    reqProfInvestorQuery = 3514,

    // Agreements
    reqAgreementSign = 2429,
    reqAgreementSignQuery = 2456,
    reqRiskAgreementQuery = 2915,
    reqESignRightQuery = 3168,
    reqESignAgreementQuery = 3169,
    reqESignPreview = 3170,
    reqESignSign = 3171,
    reqEligAgreementQuery = 3177,
    reqEligAgreementSign = 3179,
    reqAgreementRecord = 3206,

    // New issues
    reqIPOAllotmentQuery = 2031,
    reqTodayIPOQuery = 2404,
    reqIPOLuckyQuery = 3718,
};

enum THostFunctionNo : int {
    fnSafetyRestriction = 1056,
    fnRiskAssessment = 2123,
    fnIPOSubscribe = 2449,
    fnESign = 3166,
    fnGuideFunction = 6009,
    fnIdCardUpdate = 8309,
};

// The codes of IBizContnr::Notify, each with what its data holds.
enum TNotifyCode : int {
    ncLoginInfo = 23,        // a TLoginResult
    ncSiteName = 115,        // a TSiteNameNotice
    ncFirstEdUrl = 121,      // an address
    ncSiteChoice = 122,      // one byte: 1 the default site, 0 the fastest
    ncLevel2 = 123,          // a TLevel2Notice
    ncSafetyRestrict = 146,  // a TSafetyRestrictInfo
    ncSecondEdUrl = 180,     // an address
};
