#include "host/uCommandLine.h"

#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"

namespace host {
namespace {

[[noreturn]] void Reject(const String& reason) { throw Exception(reason + "\n" + kUsage); }

bool IsLoginWindowArgument(const String& argument) {
    return argument.StartsWith("/HQWnd:", Case::Ignore) || (!argument.StartsWith("-") && argument.Find("=") > 0);
}

}  // namespace

TCommandLine TCommandLine::Parse(const TStringArray& arguments) {
    TCommandLine command;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const String option = *next++;
        const auto value = [&] {
            if (next == arguments.end()) Reject(option + " needs a value");
            return *next++;
        };
        if (option == "--export") {
            command.ExportName = value();
        } else if (option == "--user-types") {
            command.UserTypes = TryStrToInt(value());
            if (!command.UserTypes) Reject("--user-types needs a number");
        } else if (option == "--password") {
            command.Password = value();
        } else if (option == "--set") {
            const String setting = value();
            if (setting.Find("=") < 1) Reject("--set needs KEY=VALUE");
            command.Settings.Set(setting.Before("="), setting.After("="));
        } else if (option == "--headless") {
            command.Headless = true;
        } else if (!IsLoginWindowArgument(option)) {
            Reject("unknown option " + option);
        }
    }
    return command;
}

}  // namespace host
