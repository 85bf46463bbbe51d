#include "finance/receivables/ExportacaoTitulosReceber.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QSaveFile>

namespace torka::receivables {

namespace {

enum class TipoCsv { Texto, Numero, Data, Valor };

struct ColunaCsv {
    const char* titulo;
    const char* campo;
    TipoCsv tipo;
};

// The header texts are written one after the other as they stand, each ending in its own
// separator (hence "Empresa ," and the last two's "Tipo Baixa, " and "Espécie Cobrança ").
const ColunaCsv kColunasCsv[] = {
    {"Empresa ,", "CODIGO_EMPRESA", TipoCsv::Numero},
    {"Chave ,", "CHAVE", TipoCsv::Numero},
    {"Espécie ,", "CODIGO_ESPECIE", TipoCsv::Texto},
    {"Titulo ,", "NUMERO_TITULO", TipoCsv::Texto},
    {"Descrição ,", "DESCRICAO_TITULO", TipoCsv::Texto},
    {"Cliente ,", "CODIGO_CLIENTE", TipoCsv::Numero},
    {"Empenho ,", "CODIGO_EMPENHO", TipoCsv::Numero},
    {"Emissão ,", "DATA_EMISSAO", TipoCsv::Data},
    {"Vencimento ,", "DATA_VENCIMENTO", TipoCsv::Data},
    {"Vencimento Original ,", "DATA_VENCIMENTO_ORIGINAL", TipoCsv::Data},
    {"Valor ,", "VALOR", TipoCsv::Valor},
    {"Data Baixa ,", "DATA_BAIXA", TipoCsv::Data},
    {"Valor Baixa ,", "VALOR_RECEBIDO", TipoCsv::Valor},
    {"Tipo Baixa, ", "CODIGO_TIPO_BAIXA", TipoCsv::Numero},
    {"Espécie Cobrança ", "DESCRICAO_ESPECIE_COBRANCA", TipoCsv::Texto},
};

QString valorCsvDoCampo(db::Dataset& d, const ColunaCsv& c)
{
    db::Field* f = d.FindField(QString::fromUtf8(c.campo));
    if (!f || f->IsNull())
        return QString();
    switch (c.tipo) {
    case TipoCsv::Data:
        return FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
    case TipoCsv::Valor:
        // "0.00" with a point before the cents, whatever the session's separator.
        return FormatFloat(QStringLiteral("0.00"), f->AsFloat()).replace(QLatin1Char(','), QLatin1Char('.'));
    case TipoCsv::Numero:
        return FloatToStr(f->AsFloat());
    case TipoCsv::Texto:
        break;
    }
    return f->AsString();
}

} // namespace

QString NomeArquivoCsv(const QString& escolhido)
{
    return escolhido.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? escolhido : escolhido + QStringLiteral(".csv");
}

QString CampoCsv(const QString& valor, bool texto)
{
    QString v = valor;
    if (texto) {
        const QString semBrancos = v.trimmed();
        static const QString kFormula = QStringLiteral("=+-@");
        if (!semBrancos.isEmpty() && (kFormula.contains(semBrancos.front()) || v.startsWith(QLatin1Char('\t')) ||
                                      v.startsWith(QLatin1Char('\r'))))
            v.prepend(QLatin1Char('\''));
    }
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

int ExportaTitulosCsv(db::Dataset& titulos, const QString& arquivo)
{
    QStringList linhas;
    QString cabecalho;
    for (const ColunaCsv& c : kColunasCsv)
        cabecalho += QString::fromUtf8(c.titulo);
    linhas << cabecalho;
    int n = 0;
    for (titulos.First(); !titulos.Eof(); titulos.Next(), ++n) {
        QStringList campos;
        for (const ColunaCsv& c : kColunasCsv)
            campos << CampoCsv(valorCsvDoCampo(titulos, c), c.tipo == TipoCsv::Texto);
        linhas << campos.join(QLatin1Char(','));
    }
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray texto = (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (f.write(bom) != bom.size() || f.write(texto) != texto.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    return n;
}

} // namespace torka::receivables
