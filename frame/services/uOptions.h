// Reading and writing settings and named values, whether or not the host has the object behind them.
#pragma once

#include "frame/intf/uAccountIntf.h"

// The settings of a login cell or of the system. Without a parameter object every key reads as empty.
class TOptions {
public:
    explicit TOptions(Intf<IAccountParam> param) : FParam(std::move(param)) {}

    String Text(const String& key) const;
    String TextOr(const String& key, const String& fallback) const;  // the fallback for an empty value
    int Number(const String& key, int fallback) const;
    bool IsOn(const String& key) const { return Text(key) == "1"; }
    bool IsOff(const String& key) const { return Text(key) == "0"; }

    Intf<INVConfigList> List(const String& key) const;
    String ListValue(const String& key, const String& code) const;

    void Set(const String& key, const String& value) const;
    void SetFlag(const String& key, bool on) const;
    void Save() const;

    // Any other operation of the parameter object: options.Try(&IAccountParam::GetTradeServers).
    template <class Operation, class... Args>
    auto Try(Operation operation, Args&&... args) const {
        return FParam.Try(operation, std::forward<Args>(args)...);
    }

private:
    Intf<IAccountParam> FParam;
};

TOptions OptionsOf(const Intf<IAccount>& account);
TOptions SystemOptions();

// An account's login values or business values.
class TNamedValues {
public:
    explicit TNamedValues(Intf<INVList> list) : FList(std::move(list)) {}

    String operator[](const String& name) const;
    void Set(const String& name, const String& value) const;
    void SetUnlessEmpty(const String& name, const String& value) const;
    void Clear() const;

private:
    Intf<INVList> FList;
};

TNamedValues LoginValuesOf(const Intf<IAccount>& account);
TNamedValues BizValuesOf(const Intf<IAccount>& account);
