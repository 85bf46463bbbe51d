#include "finance/receivables/ExportacaoTitulosReceber.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QSaveFile>

namespace torka::receivables {

namespace {

enum class Tipo { Texto, Numero, Data, Valor };

struct ColunaCsv {
    const char* titulo;
    const char* campo;
    Tipo tipo;
};

const ColunaCsv kColunas[] = {
    {"Empresa", "CODIGO_EMPRESA", Tipo::Numero},
    {"Chave", "CHAVE", Tipo::Numero},
    {"Espécie", "CODIGO_ESPECIE", Tipo::Texto},
    {"Titulo", "NUMERO_TITULO", Tipo::Texto},
    {"Descrição", "DESCRICAO_TITULO", Tipo::Texto},
    {"Cliente", "CODIGO_CLIENTE", Tipo::Numero},
    {"Empenho", "CODIGO_EMPENHO", Tipo::Numero},
    {"Emissão", "DATA_EMISSAO", Tipo::Data},
    {"Vencimento", "DATA_VENCIMENTO", Tipo::Data},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", Tipo::Data},
    {"Valor", "VALOR", Tipo::Valor},
    {"Data Baixa", "DATA_BAIXA", Tipo::Data},
    {"Valor Baixa", "VALOR_RECEBIDO", Tipo::Valor},
    {"Tipo Baixa", "CODIGO_TIPO_BAIXA", Tipo::Numero},
    {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", Tipo::Texto},
};

QString valorDoCampo(db::Dataset& d, const ColunaCsv& c)
{
    db::Field* f = d.FindField(QString::fromUtf8(c.campo));
    if (!f || f->IsNull())
        return QString();
    switch (c.tipo) {
    case Tipo::Data:
        return FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
    case Tipo::Valor:
        // "0.00" with a point before the cents, whatever the session's separator.
        return FormatFloat(QStringLiteral("0.00"), f->AsFloat()).replace(QLatin1Char(','), QLatin1Char('.'));
    case Tipo::Numero:
        return FloatToStr(f->AsFloat());
    case Tipo::Texto:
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
    QStringList cabecalho;
    for (const ColunaCsv& c : kColunas)
        cabecalho << CampoCsv(QString::fromUtf8(c.titulo), false);
    linhas << cabecalho.join(QLatin1Char(','));
    int n = 0;
    for (titulos.First(); !titulos.Eof(); titulos.Next(), ++n) {
        QStringList campos;
        for (const ColunaCsv& c : kColunas)
            campos << CampoCsv(valorDoCampo(titulos, c), c.tipo == Tipo::Texto);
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
