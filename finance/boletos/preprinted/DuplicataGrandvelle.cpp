#include "finance/boletos/preprinted/DuplicatasPreImpressas.h"

#include "finance/boletos/preprinted/MarcacaoImpressos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text_printer/TextPrinters.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Extenso.h"
#include "platform/values/Format.h"

#include <QFile>
#include <QTemporaryDir>

namespace torka::boletos::preimpresso {

namespace {

QString campoDuplicata(const db::Dataset& d, const char* coluna)
{
    return d.FieldByName(QString::fromLatin1(coluna)).AsString();
}

QString dataDuplicata(const db::Dataset& d, const char* coluna)
{
    const db::Field& f = d.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? QString() : DateToStr(f.AsDateTime());
}

double numeroDuplicata(const db::Dataset& d, const char* coluna)
{
    const db::Field& f = d.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0.0 : f.AsFloat();
}

QString brancos(int n) { return QString(n, u' '); }

void abreComFiltro(FormImpressaoDuplicata& form, const QString& base)
{
    form.Q_Duplicata->Close();
    form.Q_Duplicata->SQL().SetText(base + QStringLiteral(
        "\nand nf.sequencial_nota_saida in ( SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0) "
        "\norder by nf.nota_saida"));
    form.Q_Duplicata->Open();
}

} // namespace

QString SqlDuplicataNotas()
{
    return QStringLiteral(
        "SELECT nf.sequencial_nota_saida, nf.nota_saida, nf.data_emissao, t.sequencial_titulo_receber, "
        "t.numero_titulo, t.valor, t.data_vencimento, c.razao_social, "
        "c.endereco || DECODE(c.numero, NULL, NULL, ', ' || c.numero) endereco, c.cidade descricao, c.uf, c.cep, "
        "c.cgc, c.inscricao_estadual "
        "FROM TORKA_MAT.NOTA_SAIDA nf, TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER r, TORKA_FIN.TITULO_RECEBER t, "
        "TORKA_FIN.CLIENTE c "
        "WHERE r.sequencial_nota_saida = nf.sequencial_nota_saida "
        "and t.sequencial_titulo_receber = r.sequencial_titulo_receber "
        "and c.codigo_cliente = t.codigo_cliente and t.data_baixa IS NULL");
}

QString SqlDuplicataPedidos()
{
    // Titles made from the invoice's order: each prints its own installment (t.valor), not
    // the invoice's total.
    return QStringLiteral(
        "SELECT nf.sequencial_nota_saida, nf.nota_saida, nf.data_emissao, t.sequencial_titulo_receber, "
        "t.numero_titulo, t.valor, t.data_vencimento, c.razao_social, "
        "c.endereco || DECODE(c.numero, NULL, NULL, ', ' || c.numero) endereco, c.cidade descricao, c.uf, c.cep, "
        "c.cgc, c.inscricao_estadual "
        "FROM TORKA_MAT.NOTA_SAIDA nf, TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER r, TORKA_FIN.TITULO_RECEBER t, "
        "TORKA_FIN.CLIENTE c "
        "WHERE r.sequencial_pedido = nf.sequencial_pedido "
        "and t.sequencial_titulo_receber = r.sequencial_titulo_receber "
        "and c.codigo_cliente = t.codigo_cliente and t.data_baixa IS NULL");
}

QString ExtensoMaiusculo(double valor)
{
    QString texto = ValorPorExtenso(Currency::fromDouble(valor));
    for (QChar& c : texto)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return texto;
}

QByteArray LinhasDuplicataGrandvelle(const db::Dataset& d)
{
    QStringList l;
    l << QString();   // line 1: the condensed code, written below
    for (int i = 2; i <= 5; ++i)
        l << QString();
    l << brancos(90) + dataDuplicata(d, "data_emissao");
    for (int i = 7; i <= 9; ++i)
        l << QString();
    l << brancos(38) + FormatFloat(QStringLiteral("000000"), numeroDuplicata(d, "nota_saida")) + brancos(17) +
             FormatFloat(QStringLiteral("###,###,##0.00"), numeroDuplicata(d, "valor")) + brancos(17) +
             campoDuplicata(d, "numero_titulo") + brancos(9) + dataDuplicata(d, "data_vencimento");
    for (int i = 11; i <= 16; ++i)
        l << QString();
    const QString descricao = campoDuplicata(d, "descricao");
    const QString uf = campoDuplicata(d, "uf");
    l << brancos(47) + campoDuplicata(d, "razao_social");
    l << brancos(47) + campoDuplicata(d, "endereco");
    l << brancos(47) + descricao.trimmed() + brancos(54) + uf;
    l << brancos(47) + descricao + QStringLiteral(" - ") + uf + brancos(43) + campoDuplicata(d, "cep");
    l << brancos(47) + campoDuplicata(d, "endereco");
    l << brancos(47) + campoDuplicata(d, "cgc") + brancos(43) + campoDuplicata(d, "inscricao_estadual");
    l << QString() << QString();
    const QString extenso = ExtensoMaiusculo(numeroDuplicata(d, "valor"));
    l << brancos(47) + extenso.mid(0, 90);
    l << brancos(47) + extenso.mid(90, 90);
    l << brancos(47) + extenso.mid(180, 90);
    for (int i = 28; i <= 36; ++i)
        l << QString();

    QByteArray bytes;
    for (int i = 0; i < l.size(); ++i) {
        if (i == 0)
            bytes += QByteArray("\x1b\x0f", 2);   // condensed on
        bytes += l[i].toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

void ImpressaoDuplicataGrandvelle(FormImpressaoDuplicata& Form)
{
    if (!Form.Q_Duplicata)
        throw Exception(QStringLiteral("A tela de impressão de duplicatas não tem a consulta das duplicatas."));
    abreComFiltro(Form, Form.SqlBase);
    if (Form.Q_Duplicata->IsEmpty() && Form.Romaneio && Form.Q_QuantidadeRomaneio) {
        Form.Q_QuantidadeRomaneio->Close();
        Form.Q_QuantidadeRomaneio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            .SetValue(Form.Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).Value());
        Form.Q_QuantidadeRomaneio->Open();
        const db::Field& quantidade = Form.Q_QuantidadeRomaneio->FieldByName(QStringLiteral("QUANTIDADE"));
        if (!quantidade.IsNull() && quantidade.AsFloat() > 0) {
            Form.SqlBase = Form.SqlAlternativo;
            abreComFiltro(Form, Form.SqlBase);
        }
    }

    QByteArray bytes;
    std::vector<double> titulos;
    for (Form.Q_Duplicata->First(); !Form.Q_Duplicata->Eof(); Form.Q_Duplicata->Next()) {
        bytes += LinhasDuplicataGrandvelle(*Form.Q_Duplicata);
        titulos.push_back(numeroDuplicata(*Form.Q_Duplicata, "sequencial_titulo_receber"));
    }
    bytes += QByteArray("\x1b\x12", 2);   // condensed off
    bytes += "\r\n";
    Form.UltimoArquivo = bytes;

    // A folder only this user can open, removed with its file when the print is done.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária da duplicata."));
    const QString caminho = pasta.filePath(QStringLiteral("Dup.txt"));
    {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(bytes) != bytes.size())
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo da duplicata."));
    }
    if (!Form.EnviaArquivo(QStringLiteral("lp"), {QStringLiteral("-o"), QStringLiteral("raw"), caminho}))
        throw Exception(QStringLiteral("A impressora não aceitou a duplicata; nenhuma duplicata foi marcada como impressa."));
    MarcaDuplicatasImpressas(titulos);
}

} // namespace torka::boletos::preimpresso
