/*
 * Builds the TX2 lines that describe a service invoice as an RPS. gerarNFSe is the centre: it
 * takes the print data from the note's titles, runs the tag query of the layout chosen by the
 * company's city, adds printer, e-mail and, in the itemised layout, instalment and service blocks,
 * then stores a copy on the note and returns the lines. The settings, e-mail and recipient helpers
 * can also be called alone, since they share no state and work from the ids and rows they are
 * given.
 */
#include "edoc/server/nfse/RpsNFSe.h"

#include "edoc/server/nfse/ConsultasRpsNFSe.h"
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/values/Currency.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Extenso.h"

namespace torka::edoc {

namespace {

// The SQL must carry an ID_NOTA_FISCAL parameter; the query is left open on its first row, or at
// Eof when the note gives none.
void abreRps(db::Query& q, const char* sql, double idNota)
{
    q.SQL().SetText(QString::fromUtf8(sql));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsFloat(idNota);
    q.Open();
}

// An unknown note gives an empty text, so the messages and subjects built from it still come out.
QString numeroDaNotaRps(double idNota)
{
    db::Query q;
    abreRps(q, "SELECT NUMERO_DOCUMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL", idNota);
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

// The rows of a query as blocks between two words, every column but the last written.
void blocosRps(QStringList& linhas, db::Dataset& q, const char* abertura, const char* fechamento)
{
    // An empty query writes neither word.
    for (q.First(); !q.Eof(); q.Next()) {
        linhas << QString::fromLatin1(abertura);
        adicionarTagsTX2(linhas, q);
        linhas << QString::fromLatin1(fechamento);
    }
}

} // namespace

// The blank test comes first so that a company without a city does not match a blank setting. A
// setting "Itu" matches the city " itu ", as both sides are trimmed and put in upper case.
bool ConfiguracaoNFSe::leiauteMunicipal(const QString& cidadeEmpresa) const
{
    return !municipioEspecial.trimmed().isEmpty() &&
           cidadeEmpresa.trimmed().toUpper() == municipioEspecial.trimmed().toUpper();
}

ConfiguracaoNFSe LeConfiguracaoNFSe(int codigoEmpresa)
{
    ConfiguracaoNFSe c;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT INSCRICAO_MUNICIPAL, MUNICIPIO_NFSE_ESPECIAL, NOME_CIDADE_RESOLVE_NFSE, "
                                   "NOME_CIDADE_DESCARTE_NFSE FROM TORKA_NFE.PARAMETROS_NFSE WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(codigoEmpresa);
    q.Open();
    // Without a row the municipality stays blank, which selects the standard layout.
    if (q.Eof())
        return c;
    c.inscricaoMunicipal = q.Fields(0).AsString().trimmed();
    c.municipioEspecial = q.Fields(1).AsString().trimmed().toUpper();
    c.cidadeResolve = q.Fields(2).AsString().trimmed();
    c.cidadeDescarte = q.Fields(3).AsString().trimmed();
    return c;
}

QString impressoraTX2(const PreferenciaImpressao& preferencia)
{
    if (!preferencia.existe || !preferencia.utilizaImpressaoEdoc)
        return QString();
    return ValorTX2(Variant(preferencia.impressora));
}

// A blank name writes no line at all, not an empty IMPRESSORA=.
void incluirImpressoraTX2(QStringList& linhas, const QString& impressora)
{
    if (!impressora.trimmed().isEmpty())
        linhas << QStringLiteral("IMPRESSORA=") + ValorTX2(Variant(impressora));
}

EmailsDestinatario buscarEmailsDestinatario(double idNota)
{
    EmailsDestinatario e;
    enderecosEmailTX2(idNota, e.destinatario, e.transportadora);
    e.numero = numeroDaNotaRps(idNota);
    return e;
}

void montarEmailNFe(double idNota, QStringList& linhas) { adicionarEmailTX2(idNota, linhas); }

// The lists arrive joined by "," and are rewritten with ";". With both lists the carrier goes to
// EmailCCo; if the recipient has no address, the carrier takes its place in EmailDestinatario and
// no EmailCCo is written.
void montarEmailNFSe(double idNota, QStringList& linhas)
{
    EmailsDestinatario e = buscarEmailsDestinatario(idNota);
    e.destinatario.replace(QLatin1Char(','), QLatin1Char(';'));
    e.transportadora.replace(QLatin1Char(','), QLatin1Char(';'));
    if (e.destinatario.isEmpty() && e.transportadora.isEmpty())
        return;
    linhas << QStringLiteral("EmailDestinatario=") + (e.destinatario.isEmpty() ? e.transportadora : e.destinatario);
    if (!e.destinatario.isEmpty() && !e.transportadora.isEmpty())
        linhas << QStringLiteral("EmailCCo=") + e.transportadora;
    linhas << QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ") + e.numero
           << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
}

Destinatario destinatarioDaLinha(db::Dataset& linha, double idNota)
{
    Destinatario d;
    // The first non-empty name wins: a row whose NOME_DEST is empty still takes DESTINATARIO.
    for (const char* nome : {"NOME_DEST", "DESTINATARIO"})
        if (const db::Field* f = linha.FindField(QString::fromLatin1(nome)); f && d.nome.isEmpty())
            d.nome = f->AsString();
    // An absent or null column sends the lookup to the note itself; a note that is not found
    // leaves 0.
    if (const db::Field* f = linha.FindField(QStringLiteral("ID_ENTIDADE_DEST")); f && !f->IsNull())
        d.entidade = f->AsFloat();
    else {
        db::Query q;
        abreRps(q, "SELECT CODIGO_ENTIDADE FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL", idNota);
        d.entidade = q.Eof() ? 0 : q.Fields(0).AsFloat();
    }
    return d;
}

// Returns one text of name=value pairs parted by "|". One dated title of 1234.5 gives
// ValorTotalLiquido=1234.50 and its due date; three titles, or one without a due date, give
// "Parcelado" in place of the date.
QString dadosImpressaoNFSe(double idNota)
{
    db::Query q;
    abreRps(q, sql::kDadosImpressaoNFSe, idNota);
    if (q.Eof() || q.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger() == 0)
        return QString();
    const int titulos = static_cast<int>(q.FieldByName(QStringLiteral("QUANTIDADE")).AsInteger());
    const double total = q.FieldByName(QStringLiteral("TOTAL")).AsFloat();
    QString endereco = q.FieldByName(QStringLiteral("ENDERECO_COBRANCA")).AsString().trimmed();
    // ENDERECO steps in when the billing address is blank after trimming.
    if (endereco.isEmpty())
        endereco = q.FieldByName(QStringLiteral("ENDERECO")).AsString().trimmed();
    const Variant vencimento = q.FieldByName(QStringLiteral("VENCIMENTO")).Value();
    return QStringLiteral("NumeroFatura=") + q.FieldByName(QStringLiteral("NUMERO")).AsString() +
           QStringLiteral("|ValorTotalLiquido=") + QString::number(total, 'f', 2) + QStringLiteral("|DataVencimentoFatura=") +
           (titulos == 1 && !vencimento.isNull() ? vencimento.AsDateTime().toQDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                  : QStringLiteral("Parcelado")) +
           QStringLiteral("|PrestacaoServ=xxxxx|ValorExtenso=") + ValorPorExtenso(Currency::fromDouble(total)).trimmed() +
           QStringLiteral("|EndCobranca=") + endereco;
}

void gravarTX2NotaFiscal(double idNota, const QStringList& linhas)
{
    try {
        db::Query u;
        u.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :TX2 WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
        u.ParamByName(QStringLiteral("TX2")).SetAsMemo(linhas.join(QLatin1Char('\n')));
        u.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsFloat(idNota);
        u.ExecSQL();
    } catch (const Exception&) {
        // The stored copy only serves reprinting; the batch goes out without it.
    }
}

// Line order is part of each layout: the standard one ends with SALVARRPS after the e-mail lines,
// while the itemised one writes SALVARRPS first and then instalments, services and e-mail. The
// result is one complete RPS, so a batch can be built by appending one note after another.
QStringList gerarNFSe(double idNota, const QString& cidadeEmpresa, const ConfiguracaoNFSe& configuracao,
                      const QString& impressora)
{
    const bool municipal = configuracao.leiauteMunicipal(cidadeEmpresa);
    QStringList linhas{QStringLiteral("INCLUIRRPS")};
    const QString dados = dadosImpressaoNFSe(idNota);
    db::Query tags;
    tags.SQL().SetText(QString::fromUtf8(municipal ? sql::kTagsNFSeMunicipal : sql::kTagsNFSe));
    tags.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsFloat(idNota);
    // Without titles the standard layout's print data is one blank (its observation follows).
    tags.ParamByName(QStringLiteral("DADOS_IMPRESSAO")).SetAsString(dados.isEmpty() && !municipal ? QStringLiteral(" ") : dados);
    tags.ParamByName(QStringLiteral("INSCRICAO_MUNICIPAL")).SetAsString(configuracao.inscricaoMunicipal);
    tags.Open();
    // Throwing here leaves the stored ARQUIVO_TX2 as it was, because the store is the last step.
    if (tags.Eof())
        throw Exception(QStringLiteral("Atenção! Nota de serviço ") + numeroDaNotaRps(idNota) +
                        QStringLiteral(" não encontrada para montar o RPS!"));
    adicionarTagsTX2(linhas, tags);
    incluirImpressoraTX2(linhas, impressora);
    if (!municipal) {
        montarEmailNFSe(idNota, linhas);
        linhas << QStringLiteral("SALVARRPS");
    } else {
        linhas << QStringLiteral("SALVARRPS");
        db::Query faturas;
        // CONT is read from the first row as the number of titles: with 1 no block is written;
        // with 3, and three rows, the loop writes three INCLUIRFATURA blocks.
        abreRps(faturas, sql::kFaturaNFSe, idNota);
        // One title is the note's own due date (print data): only instalments get blocks.
        if (!faturas.Eof() && faturas.FieldByName(QStringLiteral("CONT")).AsInteger() > 1)
            for (; !faturas.Eof(); faturas.Next())
                linhas << QStringLiteral("INCLUIRFATURA")
                       << QStringLiteral("NumFatura=") + faturas.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()
                       << QStringLiteral("VencimentoFatura=") +
                              faturas.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().toQDate().toString(
                                  QStringLiteral("dd/MM/yyyy"))
                       << QStringLiteral("ValorFatura=") +
                              QString::number(faturas.FieldByName(QStringLiteral("VALOR")).AsFloat(), 'f', 2)
                       << QStringLiteral("SALVARFATURA");
        db::Query itens;
        abreRps(itens, sql::kItensNFSeMunicipal, idNota);
        blocosRps(linhas, itens, "INCLUIRSERVICO", "SALVARSERVICO");
        montarEmailNFSe(idNota, linhas);
    }
    // Stored last, so that the copy holds the same lines that are returned, printer and e-mail
    // included.
    gravarTX2NotaFiscal(idNota, linhas);
    return linhas;
}

} // namespace torka::edoc
