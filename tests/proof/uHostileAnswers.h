// Damages the simulated broker's answers from a seed, as a broken or hostile server sends them: records missing, fields
// empty, very long, not numbers, cut inside a double-byte character, or holding "..\" or "%s".
#pragma once

#include <memory>
#include <mutex>
#include <random>

#include "host/libs/uBroker.h"
#include "host/libs/uConnections.h"
#include "host/libs/uWeb.h"

namespace proof {

// Fields that the module reads from answers. A damaged record may carry them where the broker would send none.
inline constexpr const char* kReadFields[] = {
    "error_no",
    "errno",
    "op_flag",
    "cookie",
    "fund_account",
    "client_id",
    "client_name",
    "branch_no",
    "money_type",
    "organ_flag",
    "valid_flag",
    "corp_risk_level",
    "corp_begin_date",
    "corp_end_date",
    "id_kind",
    "id_no",
    "mobile_telephone",
    "logon_token",
    "logon_session",
    "login_date",
    "login_time",
    "init_date",
    "sys_status",
    "access_redirect",
    "accept_redirect",
    "site_name",
    "address",
    "ssl_port",
    "random_code",
    "secu_info",
    "user_reserve_mesg",
    "stock_account",
    "exchange_type",
    "asset_prop",
    "asset_type",
    "password_state",
    "initpasswd_flag",
    "risk_alert_info",
    "password_alert_info",
    "id_card_alert_info",
    "id_card_valid_flag",
    "alert_info",
    "warning_info",
    "notice_content",
    "need_notices",
    "confirm_flag",
    "tabconfirm_flag",
    "forced_flag",
    "client_rights",
    "client_rights_status",
    "client_rights_index",
    "file_name",
    "need_update",
    "update_crc32",
    "filesize",
    "data_offset",
    "data",
    "data_length",
    "end_flag",
    "config_crc",
    "config_content",
    "upgrade_text",
    "upgrade_flag",
    "updatestr_crc",
    "updatestr_content",
    "svr_date",
    "svr_time",
    "last_login_time",
    "last_op_ip",
    "last_op_station",
    "last_mac_addr",
    "last_login_region",
    "prof_flag",
    "safety_restricted_info",
    "safety_restricted_action",
    "safety_device_bound",
    "whitelist_flag",
    "client_risklevel",
    "default_risklevel",
    "short_info",
    "long_info",
    "business_type",
    "function_value",
    "phone_num",
    "dyn_pwd",
    "server_id",
    "room_name",
    "app_account",
    "app_account_type",
    "app_client_id",
    "app_id",
    "app_type",
    "qn_openid",
    "check_client_ver",
    "except_dll",
    "login_probe_instruction",
    "serverid_jz",
    "initial_comm_pwd",
    "dyn_pwd1",
    "dyn_pwd2",
    "account_status",
    "fund_flag",
    "futures_flag",
    "ctp_flag",
    "begin_date",
    "end_date",
    "last_date",
    "confirm_date",
    "id_card_alert_info1",
    "id_card_alert_info3",
    "id_card_url",
    "risk_signin_url",
    "risk_level",
    "new_risklevel",
    "old_risklevel",
    "prodrisk_level_after",
    "autoeligtest_status",
    "elig_agree_type",
    "en_elig_busi_kind",
    "en_elig_busi_kind_name",
    "agree_type",
    "agree_sub_type",
    "agree_model_no",
    "agreement_name",
    "holder_rights",
    "holder_rights_name",
    "notice_kind",
    "need_type",
    "paper_type",
    "preview_type",
    "state_content",
    "warn_info",
    "rq_warn_info",
    "assurescale_warning",
    "credit_record",
    "globalnotices_title",
    "branchnotice_title",
    "ipo_lucky_amount",
    "ipo_pacancel_amount",
    "ipo_short_balance",
    "issue_price",
    "business_price",
    "occur_amount",
    "high_amount",
    "prod_code",
    "registed_flag",
    "register_newstock_flag",
    "all_register_flag",
    "meet_flag",
    "abp_name",
    "abp_num",
    "abp_order_num",
};

inline constexpr const char* kNotNumbers[] = {
    "x", "-", "+", "0x1F", "1e99", "99999999999999999999", "-2147483649", " 7", "1.5.3", "NaN", "--1", "１",
};
inline constexpr const char* kPathTexts[] = {
    "..\\..\\..\\HostileEscape.txt",
    "..\\HostileEscape.txt",
    "Params\\..\\..\\HostileEscape.txt",
    "..\\..\\..\\..\\..\\HostileEscape\\",
    "..\\",
    "..\\..\\..\\..\\..\\..\\..\\windows\\win.ini",
};
inline constexpr const char* kFormatTexts[] = {"%s%s%s%s%s", "%n%n%n", "%x%x%x%p", "100%", "%1%2%99", "%s"};
// Each of an even length of double-byte characters, cut after an odd number of bytes.
inline constexpr char kDoubleByteText[] = "张三营业部中签新股乙风险测评积极型";

class THostileAnswers {
public:
    // From now on every reply of the broker passes through here.
    static std::shared_ptr<THostileAnswers> Arm(host::TBroker& broker) {
        const auto answers = std::make_shared<THostileAnswers>();
        broker.OnReply = [answers](const host::TSentRequest&, host::TReply& reply) { answers->Damage(reply); };
        return answers;
    }

    // Starts the damage of one case afresh, after the pages of the web are served; seed 0 damages nothing. Most cases
    // damage one reply whole, so that the login reaches each of its steps with the answers before it intact; the others
    // damage a little of every reply, and of what the sites and the web tell.
    void Reseed(uint32_t seed, host::TNetwork& network, host::TWeb& web) {
        const std::lock_guard lock(FLock);
        FSeed = seed;
        FRandom.seed(seed);
        FReplies = 0;
        if (!FPristineFacts) FPristineFacts = network.SiteFacts;
        network.SiteFacts = *FPristineFacts;
        if (seed == 0) return;
        FOnlyReply = Chance(3) ? -1 : Roll(kRepliesOfALogin);
        FFieldHarm = FOnlyReply < 0 ? 8 : 2;
        if (FOnlyReply >= 0) return;
        DamageFields(network.SiteFacts);
        web.Serves(".example", HostileText("token-1"));
    }

    uint32_t Seed() const { return FSeed; }

    void Damage(host::TReply& reply) {
        const std::lock_guard lock(FLock);
        if (FSeed == 0) return;
        if (FOnlyReply >= 0 && FReplies++ != FOnlyReply) return;
        switch (Roll(FOnlyReply >= 0 ? 10 : 40)) {
            case 0: reply.Fails(-1, HostileText("no answer")); break;
            case 1: reply.HasList = false; break;
            case 2: reply.Records.clear(); break;
            case 3: reply.Records.emplace_back(); break;
            case 4:
                if (!reply.Records.empty()) reply.Records.resize(1 + Roll(40), reply.Records.front());
                break;
        }
        if (reply.ErrorText && Chance(3)) reply.ErrorText = HostileText(*reply.ErrorText);
        DamageFields(reply.Values);
        for (host::TFieldList& record : reply.Records) DamageFields(record);
        host::TFieldList longValues;
        for (const auto& [name, text] : reply.LongValues) {
            if (!Chance(FFieldHarm)) {
                longValues.Set(name, text);
            } else if (!Chance(8)) {
                longValues.Set(name, Chance(2) ? DamageTable(text) : HostileText(text));
            }
        }
        reply.LongValues = longValues;
    }

private:
    int Roll(int sides) { return std::uniform_int_distribution(0, sides - 1)(FRandom); }
    bool Chance(int oneIn) { return Roll(oneIn) == 0; }
    template <class T, size_t N>
    const T& Pick(const T (&table)[N]) {
        return table[Roll(N)];
    }

    // Some fields come through whole, the others are dropped or damaged, and some that the module reads are added.
    void DamageFields(host::TFieldList& fields) {
        host::TFieldList damaged;
        for (const auto& [name, value] : fields) {
            if (!Chance(FFieldHarm)) {
                damaged.Set(name, value);
            } else if (!Chance(8)) {
                damaged.Set(name, HostileText(value));
            }
        }
        for (int added = Chance(FFieldHarm + 1) ? 1 + Roll(4) : 0; added > 0; --added) {
            damaged.Set(Pick(kReadFields), HostileText(Roll(10) == 0 ? "1" : ""));
        }
        fields = damaged;
    }

    String HostileText(const String& value) {
        switch (Roll(7)) {
            case 0: return {};
            case 1: {
                static constexpr int kLengths[] = {256, 1024, 4096, 66000};
                const int length = Roll(10) == 0 ? kLengths[3] : kLengths[Roll(3)];
                // Doubled, since a text that grows a unit at a time is copied as often.
                String repeated = Pick<const char*>({"9", "张", "A", "..\\"});
                while (repeated.Length() < length) repeated += repeated;
                return Chance(2) ? repeated : value + repeated;
            }
            case 2: return Pick(kNotNumbers);
            case 3: {
                const String cut = String(kDoubleByteText).Left(1 + 2 * Roll(sizeof kDoubleByteText / 2 - 1));
                return Chance(2) ? cut : value + cut;
            }
            case 4: return Chance(2) ? String(Pick(kPathTexts)) : String(Pick(kPathTexts)) + value;
            case 5: return Chance(2) ? String(Pick(kFormatTexts)) : value + Pick(kFormatTexts);
            default: return value.IsEmpty() ? String() : value.Left(Roll(value.Length()));  // cut anywhere
        }
    }

    // A table of rows parted by byte 2 and cells parted by byte 1: cut somewhere, or with cells damaged.
    String DamageTable(const String& text) {
        if (Chance(3)) return text.Left(text.IsEmpty() ? 0 : Roll(text.Length()));
        String damaged;
        String cell;
        const auto endCell = [&](char separator) {
            damaged += Chance(3) ? HostileText(cell) : cell;
            if (separator) damaged += String(1, separator);
            cell = {};
        };
        for (const char c : text) {
            if (c == '\x01' || c == '\x02') {
                endCell(c);
            } else {
                cell += String(1, c);
            }
        }
        endCell(0);
        return damaged;
    }

    std::mutex FLock;
    std::mt19937 FRandom;
    uint32_t FSeed = 0;
    static constexpr int kRepliesOfALogin = 24;  // about as many as a whole login receives
    int FReplies = 0;
    int FOnlyReply = -1;  // the one reply that is damaged, or all of them
    int FFieldHarm = 2;   // one field in so many is damaged
    std::optional<host::TFieldList> FPristineFacts;
};

}  // namespace proof
