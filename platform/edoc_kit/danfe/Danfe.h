// The DANFE drawn from an NF-e's XML alone: the note read into the texts of the printed form,
// and the form laid out on our report engine (portrait or landscape).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace torka::report {
class Report;
class RecordPipeline;
}

namespace torka::edoc_kit {

// The texts of one DANFE, formatted as printed. `campos` is keyed by the layout's box names;
// `itens` holds one list of column texts a product, in the order of `ColunasItensDanfe()`.
struct DadosDanfe {
    QString chave;  // the 44 digits
    bool homologacao = false;
    QHash<QString, QString> campos;
    std::vector<std::vector<QString>> itens;
};

enum class OrientacaoDanfe { Retrato, Paisagem };

// The product columns' field names, in print order.
const QStringList& ColunasItensDanfe();

// Reads an NF-e (an nfeProc with its protocol, or the NFe alone); a text that is not an NF-e
// raises ErroKit.
DadosDanfe LeDadosDanfe(const QByteArray& xml);

// The layout a model file picks: "retrato" or "paisagem" by the file's base name; any other
// other name draws portrait and says so in the log (an empty one, the kit's own model, quietly).
OrientacaoDanfe OrientacaoDoModelo(const QString& arquivoModelo);

// A DANFE ready to prepare; it holds its own data. The logo is drawn when `logotipo` names a
// picture that can be read.
struct DanfeMontado {
    std::unique_ptr<report::RecordPipeline> dados;
    std::unique_ptr<report::Report> relatorio;
    DanfeMontado();
    ~DanfeMontado();
    DanfeMontado(DanfeMontado&&) noexcept;
};
DanfeMontado MontaDanfe(const DadosDanfe& dados, OrientacaoDanfe orientacao, const QString& logotipo);

} // namespace torka::edoc_kit
