// The selection criterion a user writes in the field-list filter (and that the operator buttons
// help to write), read as a condition over the list's own fields and rewritten with every value
// as a bound parameter: no text the user typed reaches the statement as SQL.
//
// What a criterion may hold:
//   condition  := term { OR term }          term := factor { AND factor }
//   factor     := NOT factor | ( condition ) | comparison
//   comparison := field = <> != < > <= >= value
//               | field [NOT] LIKE value | field [NOT] BETWEEN value AND value
//               | field IS [NOT] NULL | field [NOT] IN ( value {, value} )
//   field      := one of the list's fields, "quoted" or bare (letter case ignored)
//   value      := 'text' | number | -number | TO_DATE('dd/mm/yyyy', 'mask')
// Keywords are read in any letter case. A value is typed by the class of its field: text for a
// text field, the day at midnight for a date field (read as dd/mm/yyyy), the number for any
// other. Anything else (another name, a function, a subquery, a ';', a comment) is refused with
// a message that names the position where reading stopped.
#pragma once

#include "platform/db/FieldType.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"

#include <QString>
#include <utility>
#include <vector>

namespace torka::sql {

struct CampoDaLista {
    QString nome;
    db::FieldType tipo = db::FieldType::String;
};

struct ParametroCriterio {
    QString nome;   // without the colon
    Variant valor;
};

struct CriterioLido {
    QString sql;                               // the condition, names quoted, values as :NAME
    std::vector<ParametroCriterio> parametros; // in order of appearance
};

// A criterion that cannot be read; Message() names the position (1-based) and what was found.
class ECriterioInvalido : public torka::Exception {
public:
    using Exception::Exception;
};

// Reads texto over campos. Parameter names are prefixo + 1, 2, ... ("FILTRO_CRITERIO_1").
// An empty or blank criterion gives an empty condition.
CriterioLido LeCriterio(const QString& texto, const std::vector<CampoDaLista>& campos,
                        const QString& prefixo = QStringLiteral("FILTRO_CRITERIO_"));

// The typed text of one value as its field's type: text as it is, a date field's
// "dd/mm/yyyy" as that day at midnight, numbers read with the library's settings. Raises
// EConvertError when the text does not convert.
Variant ValorDoCampo(const QString& texto, db::FieldType tipo);
bool CampoDeTexto(db::FieldType tipo);
bool CampoDeData(db::FieldType tipo);

} // namespace torka::sql
