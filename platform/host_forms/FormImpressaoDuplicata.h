// The host's duplicata-printing form as the duplicata exports use it: the host makes it and
// hands its address. It is the platform's, which the host links (its virtual members defined
// once, in FormImpressaoDuplicata.cpp), so host and library share one definition of it.
#pragma once

#include "platform/text_printer/TRDprint.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/text_printer/TextPrinters.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace torka::boletos::preimpresso {

// What the exports use of the host's duplicata-printing form.
class FormImpressaoDuplicata {
public:
    virtual ~FormImpressaoDuplicata();

    db::Query* Q_Duplicata = nullptr;            // both: its text is set here, then walked
    QString SqlBase;                              // Grandvelle: without filter and order
    QString SqlAlternativo;                       // Grandvelle: when the load has quantity
    db::Dataset* Romaneio = nullptr;              // Grandvelle: SEQUENCIAL_ROMANEIO
    db::Query* Q_QuantidadeRomaneio = nullptr;    // Grandvelle: :SEQUENCIAL_ROMANEIO -> QUANTIDADE
    db::Query* Q_Observacao = nullptr;            // Ostrevina
    TRDprint* Impressora = nullptr;               // Ostrevina
    // The amount in words and its three printed pieces.
    QString Extenso, Extenso1, Extenso2, Extenso3;
    QString CondicoesEspeciais;
    bool CondicoesPerguntadas = false;
    // Grandvelle: hands the raw file to the print queue (by default the program "lp" with
    // "-o raw FILE", run without a shell); returns whether the queue took it.
    virtual bool EnviaArquivo(const QString& programa, const QStringList& argumentos);
    // Grandvelle: a copy of the bytes sent (the host's job writes them to a file).
    QByteArray UltimoArquivo;
};

} // namespace torka::boletos::preimpresso
