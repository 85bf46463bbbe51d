// The TX2 of a coupon: the header and totals, the items, the payments with the intermediary
// and the e-mail lines, from the tag queries; the stored text and the look-ups they share.
#include "edoc/server/nfce/CuponsNFCe.h"

#include "core/U_TORKA.h"
#include "edoc/server/TX2.h"
#include "edoc/server/nfce/ConsultasTX2NFCe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>
#include <QTextEdit>

namespace torka::edoc {

namespace {


void ParametrosTX2(db::Query& q, ParametrosSql p)
{
    for (const auto& [nome, valor] : p)
        q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
}

// The code comes from the model table through the coupon's ID_MODELO_DOCUMENTO_EFD. The same value
// is bound to the tag queries and used to look up the technical note's date.
QString modeloCupom(double id)
{
    return ValorCupom(QStringLiteral("SELECT M.CODIGO FROM TORKA_PDV.CUPOM C JOIN TORKA_PDV.MODELO_DOCUMENTO_EFD M "
                                     "ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD WHERE C.ID_CUPOM = :CUPOM"),
                      {{"CUPOM", Variant(id)}})
        .AsString();
}

} // namespace

Variant retornaEmpresaCupom(double id)
{
    return ValorCupom(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = :CUPOM"),
                      {{"CUPOM", Variant(id)}});
}

// The category is the key for both intermediary look-ups below, and is returned as a Variant so
// that it can be bound there unchanged.
Variant retornaCategoriaCupom(double id)
{
    return ValorCupom(QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = :CUPOM"),
                      {{"CUPOM", Variant(id)}}, QStringLiteral("Data_Base"));
}

QString retornaCNPJIntermediadorCupom(const Variant& categoria)
{
    return ValorCupom(QStringLiteral("SELECT CNPJ_INTERMEDIADOR FROM TORKA_PDV.CATEGORIA_PEDIDO "
                                     "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                      {{"CATEGORIA", categoria}}, QStringLiteral("Data_Base"))
        .AsString();
}

QString retornaPerfilIntermediadorCupom(const Variant& categoria)
{
    return ValorCupom(QStringLiteral("SELECT IDENTIFICACAO_PERFIL FROM TORKA_PDV.CATEGORIA_PEDIDO "
                                     "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                      {{"CATEGORIA", categoria}}, QStringLiteral("Data_Base"))
        .AsString();
}

// From when a technical note's version applies to a company, model and environment letter;
// Null when the database has no date for it.
Variant dataVigenciaNotaTecnicaNFCe(const QString& codigo, const Variant& empresa, const QString& modelo,
                                    const QString& versao, const QString& ambiente)
{
    // An empty model is looked up as 65. Only the exact letter "H" becomes environment 2; anything
    // else, an empty letter included, is asked as 1.
    const Variant data = ValorCupom(QStringLiteral("SELECT torka_pdv.datavigencianotatecnica(:EMPRESA, :MODELO_DOCUMENTO, :AMBIENTE, "
                                     ":CODTECNICO, :VERSAO) AS DATA_VIGENCIA FROM DUAL"),
                      {{"CODTECNICO", Variant(codigo)},
                       {"EMPRESA", empresa},
                       {"MODELO_DOCUMENTO", Variant(modelo.isEmpty() ? QStringLiteral("65") : modelo)},
                       {"VERSAO", Variant(versao)},
                       {"AMBIENTE", Variant(ambiente == QLatin1String("H") ? 2 : 1)}});
    // The routine answers the stored text of its date ("YYYY-MM-DD HH:MM:SS").
    if (data.isNull() || data.type() != VarType::String)
        return data;
    // Qt's ISO format is given a "T" between date and time, so "2021-04-05 00:00:00" is parsed as
    // "2021-04-05T00:00:00". Text that does not parse is returned as it came, so the result can
    // still be a string.
    const QDateTime d = QDateTime::fromString(data.AsString().trimmed().replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return d.isValid() ? Variant(DateTime::fromQDateTime(d)) : data;
}

// The header, item and payment generators take their SQL through these three members, while the
// totals, extra and YB texts are called directly.
QString CuponsNFCe::sqlTagsNFCe() const { return SqlTagsNFCe(); }
QString CuponsNFCe::sqlTagsNFCeItem() const { return SqlTagsNFCeItem(); }
QString CuponsNFCe::sqlParteNFCe() const { return SqlParteNFCe(); }

// The screen's label comes first, and the server is asked for its status only when the label is
// blank, so a call may cost a request. "Homologação" gives "H". If both are blank, the result is
// "P" or empty text, as padraoProducao says.
QString CuponsNFCe::letraAmbiente(bool padraoProducao)
{
    QString texto = lblAmbiente.trimmed();
    if (texto.isEmpty())
        texto = ValidarStatusNFCe(cliente_.Get(QStringLiteral("/ManagerAPIWeb/nfce/status"))).Ambiente.trimmed();
    if (texto.isEmpty())
        return padraoProducao ? QStringLiteral("P") : QString();
    return texto.left(1).toUpper();
}

// Nothing is returned or logged when the update fails, so a caller cannot tell from this call
// whether the text was stored.
void CuponsNFCe::gravarTX2Cupom(const QString& texto, double idCupom)
{
    try {
        ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET TXT2 = :PTXT2 WHERE ID_CUPOM = :PID_CUPOM"),
                     {{"PTXT2", Variant(texto)}, {"PID_CUPOM", Variant(idCupom)}});
    } catch (const Exception&) {
        // The stored text is a copy for support; the send goes on without it.
    }
}

// Builds the whole document in nfce.NFCe, between INCLUIR and SALVAR, and also fills
// nfce.chave_acesso. Lines are appended to whatever the list already holds, so the caller should
// pass it empty. The blocks follow a fixed order, and the payments step reads lines written before
// it.
void CuponsNFCe::gerarTX2NFCe(TNFCe& nfce, QTextEdit* mmFita)
{
    const QString ambiente = letraAmbiente();
    QStringList& linhas = nfce.NFCe;
    linhas << QStringLiteral("INCLUIR");
    const Variant empresa = retornaEmpresaCupom(nfce.id_NFCe);
    const QString modelo = modeloCupom(nfce.id_NFCe);
    // Only whether the query finds a value matters: Null becomes 0 and any value becomes 1, which
    // the totals query receives as PEXISTECST900.
    const int cst900 = ValorCupom(SqlExisteCST900NFCe(), {{"P_ID_CUPOM", Variant(nfce.id_NFCe)}}).isNull() ? 0 : 1;
    const QString& versaoNfe = parametros_.versaoXml;

    db::Query cabecalho(ConexaoCupom());
    cabecalho.SQL().SetText(sqlTagsNFCe());
    ParametrosTX2(cabecalho, {{"P_ID_CUPOM", Variant(nfce.id_NFCe)},
                           {"PVERSAO_XML", Variant(parametros_.versaoXmlNFCe)},
                           {"PVERSAO_XML_NFE", Variant(versaoNfe)},
                           {"PTIPO_ENVIO", Variant(nfce.TipoEnvio == TTipoEnvio::teNFCE ? "NFCE" : "NFE")},
                           {"AMBIENTE", Variant(ambiente)},
                           {"EMPRESA", empresa},
                           {"MODELO_DOC", Variant(modelo)}});
    cabecalho.Open();
    // A coupon without a header row stops here, when the list holds INCLUIR and no tags yet. The
    // 'f' format with no decimals prints the id as plain digits, such as 12345678, where the
    // default format would give 1.23457e+07.
    if (cabecalho.Eof())
        throw Exception(QStringLiteral("Cupom %1 não encontrado para gerar o TX2.").arg(nfce.id_NFCe, 0, 'f', 0));
    db::Query totais(ConexaoCupom());
    totais.SQL().SetText(SqlTagsNFCeSomaTotais());
    ParametrosTX2(totais, {{"P_ID_CUPOM", Variant(nfce.id_NFCe)}, {"PVERSAO_XML_NFE", Variant(versaoNfe)},
                        {"PEXISTECST900", Variant(cst900)}});
    totais.Open();
    adicionarTagsTX2(linhas, cabecalho);
    // Totals are optional, unlike the header: with no row, the document goes on without these
    // tags.
    if (!totais.Eof())
        adicionarTagsTX2(linhas, totais);
    // ID_A03 holds a prefix before the key, four characters long for teNFCE and three otherwise,
    // and mid drops it. The field is read from the header's current row, so the query must not be
    // moved before this point.
    nfce.chave_acesso = cabecalho.FieldByName(QStringLiteral("ID_A03")).AsString().mid(nfce.TipoEnvio == TTipoEnvio::teNFCE ? 4 : 3);

    gerarItensNFCe(linhas, nfce.id_NFCe);
    // A teNFCE document always gets its payments; a TeNFE one gets them only when the version text
    // is exactly "4.00". This must come after the header tags, because gerarPagamentosNFCe looks
    // for indIntermed_B25c in the lines and may remove it.
    if (nfce.TipoEnvio == TTipoEnvio::teNFCE || (nfce.TipoEnvio == TTipoEnvio::TeNFE && versaoNfe == QLatin1String("4.00")))
        gerarPagamentosNFCe(linhas, nfce.id_NFCe, mmFita);
    // The printer line needs all three conditions: print form "E", a teNFCE document and a
    // configured printer name.
    if (parametros_.formaImpressao == QLatin1String("E") && nfce.TipoEnvio == TTipoEnvio::teNFCE &&
        !parametros_.nfceImpressora.isEmpty())
        linhas << QStringLiteral("Impressora=") + parametros_.nfceImpressora;
    gerarEmailNFCe(linhas, nfce.id_NFCe, nfce.TipoEnvio);
    linhas << QStringLiteral("SALVAR");
    // For version 3.10 the extra tags are placed after SALVAR, so SALVAR is not the last line of
    // such a document.
    if (versaoNfe == QLatin1String("3.10")) {
        db::Query extra(ConexaoCupom());
        extra.SQL().SetText(SqlTagsNFCeExtra());
        extra.ParamByName(QStringLiteral("P_ID_CUPOM")).SetAsFloat(nfce.id_NFCe);
        extra.Open();
        if (!extra.Eof())
            adicionarTagsTX2(linhas, extra);
    }
}

// Each row of the item query becomes one INCLUIRITEM and SALVARITEM block, in the order the query
// returns them. A coupon without items adds no lines.
void CuponsNFCe::gerarItensNFCe(QStringList& linhas, double idCupom)
{
    db::Query q(ConexaoCupom());
    q.SQL().SetText(sqlTagsNFCeItem());
    ParametrosTX2(q, {{"P_ID_CUPOM", Variant(idCupom)},
                   {"EMPRESA", retornaEmpresaCupom(idCupom)},
                   {"PVERSAO_XML", Variant(parametros_.versaoXmlNFCe)},
                   {"PVERSAO_XML_NFE", Variant(parametros_.versaoXml)}});
    // The kit-mode screen's item query also takes the screen's environment letter.
    if (db::Param* ambiente = q.Params().FindParam(QStringLiteral("AMBIENTE")))
        ambiente->SetValue(Variant(lblAmbiente.trimmed().isEmpty() ? QStringLiteral("P") : lblAmbiente.trimmed().left(1).toUpper()));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        linhas << QStringLiteral("INCLUIRITEM");
        adicionarTagsTX2(linhas, q);
        linhas << QStringLiteral("SALVARITEM");
    }
}

// Writes the YA payments and, when the intermediary indicator is in use, the YB group. The
// indicator is settled first because both queries receive it, and linhas may lose a line as well
// as gain some.
void CuponsNFCe::gerarPagamentosNFCe(QStringList& linhas, double idCupom, QTextEdit* mmFita)
{
    // enviou is only ever "0" or "1": a missing tag, or any value other than 1, counts as "0".
    QString enviou = QStringLiteral("0");
    if (const auto valor = CampoTX2(linhas, u"indIntermed_B25c"))
        enviou = valor->trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const Variant categoria = retornaCategoriaCupom(idCupom);
    const QString ambiente = letraAmbiente();
    const Variant empresa = retornaEmpresaCupom(idCupom);
    const QString modelo = modeloCupom(idCupom);
    const Variant vigencia = dataVigenciaNotaTecnicaNFCe(QStringLiteral("2020.006"), empresa, modelo, QStringLiteral("1.00"),
                                                         ambiente);
    // The day is read once and serves both the technical note check and the payment code check, so
    // the two cannot disagree around midnight.
    const QDate hoje = DataServidor().toQDateTime().date();
    // Until the note is in force, its tag must not stay in the document. Resetting enviou along
    // with the line keeps the queries and the YB group in step with what is really sent.
    if (!notaTecnicaVigente(vigencia, hoje)) {
        // The name is what stands before "=", compared without regard to case. The loop stops at
        // the first match, so the index is not used again after the removal has shifted the list.
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).section(QLatin1Char('='), 0, 0).compare(QLatin1String("indIntermed_B25c"), Qt::CaseInsensitive) == 0) {
                linhas.removeAt(i);
                break;
            }
        enviou = QStringLiteral("0");
    }
    const QString cnpjIntermediador = retornaCNPJIntermediadorCupom(categoria);
    db::Query pagamentos(ConexaoCupom());
    pagamentos.SQL().SetText(sqlParteNFCe());
    ParametrosTX2(pagamentos, {{"P_ID_CUPOM", Variant(idCupom)},
                            {"PVERSAO_XML", Variant(parametros_.versaoXmlNFCe)},
                            {"ENVIOU_B25C", Variant(enviou)},
                            {"CNPJ_INTERMED", Variant(cnpjIntermediador)},
                            {"EMPRESA", empresa},
                            {"MODELO_DOC", Variant(modelo)},
                            {"AMBIENTE", Variant(ambiente)}});
    pagamentos.Open();
    if (!pagamentos.Eof()) {
        // An empty or non-numeric code converts to 0, which lies outside 16 to 19 and so passes
        // the check.
        const int codigo = pagamentos.FieldByName(QStringLiteral("tPag_YA02")).AsString().toInt();
        // Without a date from the database, 1 January 2021 is the limit. The comparison is by day
        // and strict: with a limit of 5 April, code 17 is refused on the 4th and accepted on the
        // 5th. The check stands before the YA lines are added, so a refused code leaves none in
        // the list.
        const QDate dataVigencia = vigencia.isNull() ? QDate(2021, 1, 1) : vigencia.AsDateTime().toQDate();
        if (codigo >= 16 && codigo <= 19 && hoje < dataVigencia) {
            log(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
                               "dia %1 para o ambiente de %2.")
                    .arg(vigencia.AsDateTime().toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                         ambiente == QLatin1String("H") ? QStringLiteral("Homologação") : QStringLiteral("Produção")),
                mmFita, idCupom, kVermelhoNFCe);
            Abort();
        }
    }
    // This query goes to the "Data_Base" connection, not to the one the payments use. It is opened
    // whatever enviou holds; the test further down decides whether its row is written.
    db::Query yb(QStringLiteral("Data_Base"));
    yb.SQL().SetText(SqlParteYB());
    ParametrosTX2(yb, {{"ENVIOU_B25C", Variant(enviou)},
                    {"CNPJ_INTERMED", Variant(cnpjIntermediador)},
                    {"ID_PERFIL", Variant(retornaPerfilIntermediadorCupom(categoria))}});
    yb.Open();
    adicionarParteTX2(linhas, pagamentos, QStringLiteral("YA"));
    // Both conditions are needed: the indicator must be 1 and the query must have a row, otherwise
    // an empty YB group would be written.
    if (enviou == QLatin1String("1") && !yb.Eof()) {
        linhas << QStringLiteral("INCLUIRPARTE=YB");
        adicionarTagsTX2(linhas, yb);
        linhas << QStringLiteral("SALVARPARTE=YB");
    }
}

// Without an address on the coupon nothing is added, not even the subject or the attachment flag.
// Otherwise tipo only chooses between the NFC-e and NF-e wording, and the PDF is attached in both
// cases.
void CuponsNFCe::gerarEmailNFCe(QStringList& linhas, double idCupom, TTipoEnvio tipo)
{
    const QString email =
        ValorCupom(QStringLiteral("SELECT EMAIL FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"), {{"P_ID_CUPOM", Variant(idCupom)}})
            .AsString()
            .trimmed();
    if (email.isEmpty())
        return;
    linhas << QStringLiteral("EmailDestinatario=") + email;
    if (tipo == TTipoEnvio::teNFCE)
        linhas << QStringLiteral("Assunto= Você recebeu uma NFC-e!") << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e");
    else
        linhas << QStringLiteral("Assunto= Você recebeu uma NF-e!") << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e");
    linhas << QStringLiteral("AnexaPDF=1");
}

} // namespace torka::edoc
