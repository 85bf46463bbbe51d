#include "platform/db/Params.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/SqlText.h"
#include "platform/values/SameName.h"

namespace torka::db {

namespace {
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

ParsedStatement parseStatement(const QString& sql)
{
    ParsedStatement parsed;
    QString& out = parsed.text;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (const qsizetype end = skipCommentOrLiteral(sql, i); end != i) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') {
                out += u':';
                i += 2;
            } else if (i + 1 < n && isNameChar(sql[i + 1])) {
                qsizetype j = i + 1;
                while (j < n && isNameChar(sql[j]))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                bool known = false;
                for (const QString& existing : parsed.names)
                    if (existing.compare(name, Qt::CaseInsensitive) == 0) {
                        known = true;
                        break;
                    }
                if (!known)
                    parsed.names.append(name);
                out += u':';
                out += name.toLower();
                i = j;
            } else {
                out += c;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return parsed;
}

void Param::SetValue(const Variant& value)
{
    if (dataType_ == FieldType::Unknown) {
        switch (value.type()) {
        case VarType::Null: break;
        case VarType::Boolean: dataType_ = FieldType::Boolean; break;
        case VarType::Integer:
        case VarType::Int64: dataType_ = FieldType::Integer; break;
        case VarType::Double: dataType_ = FieldType::Float; break;
        case VarType::Currency: dataType_ = FieldType::Currency; break;
        case VarType::DateTime: dataType_ = FieldType::DateTime; break;
        case VarType::String: dataType_ = FieldType::String; break;
        case VarType::Blob: dataType_ = FieldType::Blob; break;
        }
    }
    value_ = value;
    bound_ = true;
}

void Param::Clear()
{
    value_ = Variant();
    bound_ = true;
}

Variant Param::engineValue() const
{
    if (value_.isNull() || dataType_ == FieldType::Unknown)
        return value_;
    return convertToFieldType(value_, dataType_);
}

const QString& Param::engineName() const
{
    if (engineNameOf_.constData() != name_.constData() || engineNameOf_.size() != name_.size()) {
        engineName_ = engineParameterName(name_);
        engineNameOf_ = name_;
    }
    return engineName_;
}

Param& ParamList::operator[](int index)
{
    if (index < 0 || index >= Count())
        throw DatabaseError(QStringLiteral("Índice de parâmetro fora dos limites (%1)").arg(index));
    return *items_[index];
}

const Param& ParamList::operator[](int index) const
{
    return const_cast<ParamList&>(*this)[index];
}

Param* ParamList::FindParam(const QString& name)
{
    for (auto& param : items_)
        if (SameName(param->Name(), name))
            return param.get();
    return nullptr;
}

const Param* ParamList::FindParam(const QString& name) const
{
    return const_cast<ParamList&>(*this).FindParam(name);
}

Param& ParamList::ParamByName(const QString& name)
{
    if (Param* param = FindParam(name))
        return *param;
    throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

const Param& ParamList::ParamByName(const QString& name) const
{
    return const_cast<ParamList&>(*this).ParamByName(name);
}

Param& ParamList::CreateParam(FieldType type, const QString& name, ParamType kind)
{
    items_.push_back(std::make_unique<Param>(name, type, kind));
    return *items_.back();
}

void ParamList::Assign(const ParamList& other)
{
    std::vector<std::unique_ptr<Param>> copy;
    copy.reserve(other.items_.size());
    for (const auto& param : other.items_)
        copy.push_back(std::make_unique<Param>(*param));
    items_ = std::move(copy);
}

void ParamList::AssignValues(const ParamList& other)
{
    for (auto& param : items_)
        if (const Param* source = other.FindParam(param->Name())) {
            const QString name = param->Name();
            *param = *source;
            param->SetName(name);
        }
}

ParameterValues ParamList::engineValues() const
{
    ParameterValues values;
    for (const auto& param : items_) {
        if (!param->Bound() && param->DataType() == FieldType::Unknown &&
            param->GetParamType() != ParamType::Output && param->GetParamType() != ParamType::Result)
            throw DatabaseError(QStringLiteral("Nenhum valor para o parâmetro '%1'").arg(param->Name()));
        values[param->engineName()] = param->engineValue();
    }
    return values;
}

void ParamList::takeValues(const ParameterValues& values)
{
    for (auto& param : items_) {
        auto found = values.find(param->engineName());
        if (found != values.end() && !(found->second == param->engineValue()))
            param->SetValue(found->second);
    }
}

} // namespace torka::db
