#pragma once
// Environment variables set, or removed, for the life of the object, and restored after.

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

namespace merolt::test {

class TEnvironment {
  public:
    TEnvironment() = default;
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;
    ~TEnvironment() {
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
            if (it->Value)
                qputenv(it->Name.constData(), *it->Value);
            else
                qunsetenv(it->Name.constData());
        }
    }

    // Value nullptr removes the variable.
    void Set(const char* Name, const char* Value) {
        TSaved saved{Name, {}};
        if (qEnvironmentVariableIsSet(Name)) saved.Value = qgetenv(Name);
        FSaved.push_back(saved);
        if (Value != nullptr)
            qputenv(Name, Value);
        else
            qunsetenv(Name);
    }
    void Set(const char* Name, const std::string& Value) { Set(Name, Value.c_str()); }

  private:
    struct TSaved {
        QByteArray Name;
        std::optional<QByteArray> Value;
    };
    std::vector<TSaved> FSaved;
};

}  // namespace merolt::test
