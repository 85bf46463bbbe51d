// A document's layout as data (data/<kind>/*.tsv): every element and attribute
// in schema order with the layout ID the TX2 field names carry, which groups
// repeat, which TX2 block or part opens which group, and how a choice group
// (ICMS00, ICMS10 ...) is picked by a field's value.
//
// Layout file rows: ID ("-" for a group) TAB path TAB "*" when repeated.
// Groups file rows: "bloco" TAB block kind TAB path; "parte" TAB part TAB path;
// "variante" TAB choice path TAB selector ID TAB value TAB variant element;
// "ignora" TAB ID: a field of older versions the screens still write, dropped.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace torka::edoc_kit {

struct Leiaute {
    QString nome;           // "NF-e 4.00"
    QString raiz;           // root element ("NFe")
    QString ns;             // its namespace
    QHash<QString, QStringList> caminhosPorId;  // ID (upper case) -> paths
    QHash<QString, int> ordem;                  // path -> schema position
    QHash<QString, bool> repete;                // path -> repeated
    QHash<QString, QString> blocos;             // block kind (upper case) -> path
    QHash<QString, QString> partes;             // part (upper case) -> path
    struct Variante {
        QString seletor;  // ID
        QHash<QString, QString> porValor;
    };
    QHash<QString, std::vector<Variante>> variantes;  // choice path -> its selectors
    QSet<QString> ignorados;                          // IDs of fields this layout version has no element for

    // Reads the two files; a missing or malformed file raises ErroKit.
    static Leiaute Carrega(const QString& nome, const QString& raiz, const QString& ns, const QString& arquivoLeiaute,
                           const QString& arquivoGrupos);
};

// The folder of the kit's data: the environment's TORKA_EDOC_KIT_DADOS, else
// the folder the build names.
QString DiretorioDadosKit();

// The NF-e/NFC-e 4.00, CT-e 4.00 and MDF-e 3.00 layouts, read once.
const Leiaute& LeiauteNFe400();
const Leiaute& LeiauteCTe400();
const Leiaute& LeiauteMDFe300();

} // namespace torka::edoc_kit
