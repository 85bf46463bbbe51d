// A message class as the registry holds it (SoapRegistry.h): its ClassInfo table with the
// classes and enumerations its fields name resolved. Message objects (SoapMessage.h) read
// their fields through it.
#pragma once

#include "platform/net/soap/SoapContract.h"

#include <QString>

#include <span>
#include <string_view>
#include <vector>

namespace torka::net::soap {

class Registry;

// A registered message class: its table, with the classes and enumerations its
// fields name resolved.
class MessageClass {
public:
    const ClassInfo& info() const { return info_; }
    std::string_view ns() const { return info_.ns; }
    std::string_view wireName() const { return info_.wireName; }
    const std::span<const FieldInfo>& fields() const { return info_.fields; }
    const MessageClass* fieldClass(int i) const { return fieldClasses_[static_cast<std::size_t>(i)]; }
    const EnumInfo* fieldEnum(int i) const { return fieldEnums_[static_cast<std::size_t>(i)]; }
    const MessageClass* base() const { return base_; }
    // The namespace and the field names as QString, for the reader's comparisons.
    const QString& nsText() const { return nsText_; }
    const QString& fieldName(int i) const { return fieldNames_[static_cast<std::size_t>(i)]; }
    // Whether this is `other` or derives from it.
    bool IsA(const MessageClass& other) const
    {
        for (const MessageClass* k = this; k; k = k->base_)
            if (k == &other)
                return true;
        return false;
    }

private:
    friend class Registry;
    explicit MessageClass(const ClassInfo& info) : info_(info) {}
    ClassInfo info_;
    const MessageClass* base_ = nullptr;
    std::vector<const MessageClass*> fieldClasses_;
    std::vector<const EnumInfo*> fieldEnums_;
    QString nsText_;
    std::vector<QString> fieldNames_;
};

} // namespace torka::net::soap
