// The filter text of a dataset (Filter with Filtered on), as the original's:
// comparisons of a field with a literal or another field joined by AND, OR and
// NOT with parentheses, for example
//     (imprime = 1) and (sequencial_conta_corrente = 12)
//     NOME = 'SILVA*' or [DATA EMISSAO] >= '01/02/2026'
//     OBSERVACAO IS NULL
// Operators: = <> != < > <= >=, IS [NOT] NULL. Field names are written plain or
// in brackets, letter case ignored; texts in single quotes ('' for a quote);
// numbers with a point. A text literal is read in the field's type (a date as
// "dd/mm/yyyy"). A text ending in '*' compared with = matches the texts that
// start with what comes before it, unless partial comparing is off. A Null
// value satisfies only IS NULL.
#pragma once

#include "platform/db/FieldType.h"
#include "platform/values/Variant.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace torka::db {

enum FilterOption : unsigned { foCaseInsensitive = 1, foNoPartialCompare = 2 };

// -1, 0 or 1 as have is below, equal to or above want in a field of that type;
// nullopt when either is Null or want does not read in the type.
std::optional<int> compareFieldValues(const Variant& have, const Variant& want, FieldType type, bool caseInsensitive = false);

// The fields a filter text may name: the dataset's, found by name (letter case ignored).
struct FilterFields {
    struct Found {
        int index = 0;  // the field's position among the dataset's fields
        FieldType type = FieldType::Unknown;
    };
    QString datasetName;  // for the messages
    std::function<std::optional<Found>(const QString& name)> find;
};

class FilterExpression {
public:
    // Reads the text against the dataset's fields; raises a DatabaseError
    // naming the fault (an unknown field, a missing operand or parenthesis).
    static std::shared_ptr<const FilterExpression> compile(const QString& text, const FilterFields& fields, unsigned options);
    // Whether a row (the values of the dataset's fields, in their order) passes.
    bool matches(const std::vector<Variant>& values) const;

    struct Node;
    ~FilterExpression();
    FilterExpression();

private:
    std::unique_ptr<Node> root_;
    unsigned options_ = 0;
};

} // namespace torka::db
