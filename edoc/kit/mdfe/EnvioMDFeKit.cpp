// The MDF-e send through the kit component: the claim, the TX2, the conversion, signature and
// synchronous send of each manifest in the grid's order under one batch number, the reply read
// into the manifest's state; the consult and the resolve; the state writers of the kit's reply.
#include "edoc/kit/mdfe/MDFeKit.h"
#include "edoc/kit/ModosKit.h"

#include "core/U_TORKA.h"
#include "edoc/kit/nfe/RetornoNFeKit.h"
#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>

namespace torka::edoc {

namespace {

QString Campo(const db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }

// The synchronous reply's status is the reception's (104 "Arquivo processado") when the
// manifest was processed; the manifest's own status is in its protocol group.
void statusDoProtocolo(const QString& resposta, edoc_kit::TRetornoManager& r)
{
    try {
        const edoc_kit::XmlDoc doc = edoc_kit::LeXml(resposta.toUtf8(), QStringLiteral("Retorno do MDF-e"));
        const xmlNode* inf = edoc_kit::Filho(edoc_kit::Filho(xmlDocGetRootElement(doc.get()), "protMDFe"), "infProt");
        if (const xmlNode* cStat = edoc_kit::Filho(inf, "cStat")) {
            r.situacao = edoc_kit::Texto(cStat);
            r.descricaoSituacao = edoc_kit::Texto(edoc_kit::Filho(inf, "xMotivo"));
        }
    } catch (const Exception&) {
        // Not a reply with a protocol: the reception's status stands.
    }
}

// Puts the selection on the manifest of that number; false when it is not selected.
bool posiciona(db::Dataset& selecao, const QString& numero)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        if (Campo(selecao, "NUMERO_MDFE") == numero)
            return true;
    return false;
}

// The states in which the authority may still settle the manifest.
bool pendente(const QString& s)
{
    return s.isEmpty() || s == u"P" || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"REJEITADA";
}

void executa(const QString& prefixo, const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros)
{
    try {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        for (const auto& [nome, valor] : parametros)
            q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(prefixo + e.Message());
    }
}

} // namespace

MDFeKit::MDFeKit(edoc_kit::TspdMDFe& spd, ClienteManager& cliente, TelaMDFeKit tela)
    : contexto(ContextoTX2MDFeDaBase), spd_(spd), cliente_(cliente), tela_(std::move(tela)),
      linhaResultado_(std::make_unique<EnvioMDFe>(
          cliente, [this](const QString& t, const QColor& c) { log(t, c); }, [this](const QString& t) { tela_.aviso(t); }))
{
}

MDFeKit::~MDFeKit() = default;

void MDFeKit::log(const QString& texto, const QColor& cor) const
{
    if (tela_.log)
        tela_.log(texto, cor);
}

void MDFeKit::ponto(const char* nome) const
{
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

TFormaEmissao MDFeKit::formaEmissaoMDFe() const
{
    return edoc::formaEmissaoMDFe(tela_.itemModo ? tela_.itemModo() : 0,
                                  tela_.motivoContingencia ? tela_.motivoContingencia() : QString());
}

bool MDFeKit::verificaSelecaoEnvioMDFe(db::Dataset& selecao, QChar operacao)
{
    const TFormaEmissao forma = formaEmissaoMDFe();
    return verificarSelecaoMDFe(selecao, operacao, forma.codigo, forma.MotivoContingencia, tela_.aviso);
}

void MDFeKit::enviarMDFe(db::Dataset& selecao)
{
    // Every selected manifest's load: a note not yet settled keeps the whole send back.
    db::Query notas;
    notas.SQL().SetText(QStringLiteral(
        "SELECT M.NUMERO_MDFE FROM TORKA_FIS.MDFE M, TORKA_MAT.NOTA_SAIDA N, TORKA_NFE.NOTA_FISCAL F "
        "WHERE M.ID_MDFE IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1) "
        "AND N.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "AND NVL(F.SITUACAO, ' ') NOT IN ('A', 'T', 'C') AND NOT (NVL(F.SITUACAO, ' ') = 'D' AND NVL(F.FORMA_EMISSAO, 0) = 2) "
        "ORDER BY M.NUMERO_MDFE, F.NUMERO_DOCUMENTO"));
    notas.Open();
    if (!notas.Eof()) {
        tela_.aviso(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento ") + notas.Fields(0).AsString() +
                    QStringLiteral("\rPossui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência."));
        return;
    }
    notas.Close();
    if (!verificaSelecaoEnvioMDFe(selecao, QLatin1Char('E')))
        return;
    try {
        if (tela_.limparLog)
            tela_.limparLog();
        enviarLoteMDFe(selecao);
        log(QString());
        tela_.reabrir(selecao);
    } catch (const Exception& e) {
        tela_.reabrir(selecao);
        log(e.Message(), Qt::red);
    }
}

TRetornoManager MDFeKit::enviarLoteMDFe(db::Dataset& selecao)
{
    TRetornoManager retorno;
    try {
        log(QStringLiteral("Montando lote de envio MDFe..."));
        const double lote = gerarNumeroLoteMDFe();
        const TFormaEmissao forma = formaEmissaoMDFe();
        const ContextoTX2MDFe ctx = contexto ? contexto() : ContextoTX2MDFe{};
        const QStringList ordem = tela_.ordemGrade ? tela_.ordemGrade() : QStringList();
        TMDFe mdfe;
        for (const QString& numero : ordem) {
            if (!posiciona(selecao, numero))
                continue;
            const int id = selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger();
            // Another workstation's send may have taken the manifest since the list was read.
            if (!reservarMDFe(id)) {
                log(QStringLiteral("MDFe ") + numero + QStringLiteral(" não está mais em digitação e fica fora do lote."), Qt::red);
                continue;
            }
            ponto("mdfe-reservada");
            QStringList envio{QStringLiteral("Formato=tx2")};
            mdfe.id_mdfe = id;
            mdfe.chave_acesso = Campo(selecao, "CHAVE_ACESSO").trimmed();
            gravarFormaEmissaoMDFe(mdfe);
            gerarTX2MDFe(mdfe, lote, ctx);
            envio += mdfe.MDFe;
            log(QStringLiteral("MDFe ") + numero + QStringLiteral(" adicionado ao lote."));
            log(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));

            const QString xml = spd_.ConverterTx2ParaXml(envio.join(QLatin1Char('\n')));
            const QString assinado = spd_.AssinarMDFe(xml);
            const QString resposta = spd_.EnviarMDFeSincrono(assinado);
            if (tela_.validaException)
                tela_.validaException(resposta);
            edoc_kit::TRetornoManager lido;
            edoc_kit::LeRetornoRecibo(resposta, lido);
            statusDoProtocolo(resposta, lido);
            if (lido.chaveAcesso.trimmed().isEmpty())
                lido.chaveAcesso = mdfe.chave_acesso;
            QFile arquivo(QDir(spd_.DiretorioXmlDestinatario).filePath(lido.chaveAcesso + QStringLiteral("-mdfe.xml")));
            if (arquivo.exists() && arquivo.open(QIODevice::ReadOnly)) {
                const QStringList autorizado = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
                gravarXmlMDFe(id, autorizado);
                lido.XML = autorizado;
            }
            TRetornoManager r = interpretarRetornoDocumento(static_cast<qint64>(id), lido, forma.descricao);
            r.eMailEnviado = lido.eMailEnviado;
            r.destinatariosEmail = lido.destinatariosEmail;
            r.descricaoFormaEmissao = forma.descricao;
            aplicarSituacaoMDFe(r, false);
            exibirRetornoMDFe(r);
            retorno = r;
        }
    } catch (const Exception& e) {
        throw Exception(e.Message());
    }
    // The manifests now authorised are mailed to their recipients, without log lines.
    if (tela_.selecionar) {
        db::Query& mail = tela_.selecionar();
        verificaSelecaoReenviarEmailMDFe(mail, true);
        gerenciaReenvioEmailsMDFe(tela_.selecionar(), true);
    }
    return retorno;
}

void MDFeKit::gravarFormaEmissaoMDFe(TMDFe& mdfe)
{
    const TFormaEmissao forma = formaEmissaoMDFe();
    executa(QStringLiteral("Problemas ao setar a forma de Emissão do MDFe! "),
            QStringLiteral("BEGIN UPDATE torka_fis.mdfe SET forma_emissao = :codigo, "
                           "contingencia_data = CASE WHEN :codigo = 2 THEN SYSDATE END, "
                           "contingencia_justificativa = CASE WHEN :codigo = 2 THEN :motivo END WHERE id_mdfe = :id_mdfe; "
                           "COMMIT; END;"),
            {{"codigo", Variant(forma.codigo)}, {"motivo", Variant(forma.MotivoContingencia)}, {"id_mdfe", Variant(mdfe.id_mdfe)}});
    // The key carries the emission type (digit 35) and the check digit after it: both follow the mode.
    const QString chave = ChaveNaForma(mdfe.chave_acesso, forma.codigo);
    if (chave != mdfe.chave_acesso) {
        executa(QStringLiteral("Problemas ao setar a forma de Emissão do MDFe! "),
                QStringLiteral("BEGIN UPDATE torka_fis.mdfe SET chave_acesso = :chave, chave_acesso_digito = :digito WHERE "
                               "id_mdfe = :id_mdfe; COMMIT; END;"),
                {{"chave", Variant(chave)}, {"digito", Variant(chave.right(1).toInt())}, {"id_mdfe", Variant(mdfe.id_mdfe)}});
        mdfe.chave_acesso = chave;
    }
    mdfe.descricaoFormaEmissao = forma.descricao;
}

void MDFeKit::gravarXmlMDFe(int idMDFe, const QStringList& xml)
{
    const QString texto = xml.join(QLatin1Char('\n'));
    if (texto.trimmed().isEmpty())
        return;
    try {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("BEGIN UPDATE torka_fis.mdfe SET arquivo_mdfe = :xml WHERE id_mdfe = :id_mdfe; COMMIT; END;"));
        q.ParamByName(QStringLiteral("xml")).SetAsMemo(texto);
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsInteger(idMDFe);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar o XML no MDFe!\r") + e.Message());
    }
}

void MDFeKit::aplicarSituacaoMDFe(const TRetornoManager& r, bool resolvendo)
{
    const QString& s = r.situacao;
    const int id = static_cast<int>(r.id_documento);
    if (s == u"E")
        setarSituacaoMDFeEncerrado(r);
    else if (s == u"A")
        setarSituacaoMDFeAutorizado(r);
    else if (s == u"G")
        setarSituacaoMDFeDenegado(id);
    else if (s == u"C")
        setarSituacaoMDFeCancelado(id, r.chaveAcesso, r.xmlDestinatario, r.dataCancelamento);
    else if (s == u"P")
        setarSituacaoMDFeProcessamento(id);
    else if (s == u"D" && resolvendo)
        setarSituacaoMDFeDigitacao(id);
}

void MDFeKit::setarSituacaoMDFeCancelado(double id_mdfe, const QString&, const QString& xml,
                                         const QString& dataCancelamento)
{
    Variant data;
    try {
        data = DataDoManager(dataCancelamento);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a MDFe Cancelado\r") + e.Message());
    }
    executa(QStringLiteral("Problemas ao setar a MDFe Cancelado\r"),
            QStringLiteral("BEGIN BEGIN TORKA.PKG_RPL.ENABLE_REPLICATION_MODE; UPDATE torka_fis.mdfe SET situacao_mdfe = 'C', "
                           "usuario_cancelamento = USER, xml_cancelamento = NVL(:xml, xml_cancelamento), "
                           "data_cancelamento = :data WHERE id_mdfe = :id_mdfe; COMMIT; TORKA.PKG_RPL.DISABLE_REPLICATION_MODE; "
                           "EXCEPTION WHEN OTHERS THEN TORKA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END; END;"),
            {{"xml", xml.trimmed().isEmpty() ? Variant() : Variant(xml)}, {"data", data}, {"id_mdfe", Variant(id_mdfe)}});
}

void MDFeKit::exibirRetornoMDFe(const TRetornoManager& r) { linhaResultado_->exibirRetornoMDFe(r); }

TRetornoManager MDFeKit::consultarMDFe(const QString& chave, double idMDFe)
{
    const QString resposta = spd_.ConsultarMDFe(chave);
    edoc_kit::TRetornoManager lido;
    try {
        edoc_kit::LeRetornoDocumento(resposta, lido);
    } catch (const Exception&) {
        // An unreadable reply that still carries a status is read by its tags.
        if (resposta.contains(QLatin1String("cStat"))) {
            lido.situacao = edoc_kit::ExtraiValorTag(resposta, QStringLiteral("<cStat"), QStringLiteral("</cStat"));
            lido.protocolo = edoc_kit::ExtraiValorTag(resposta, QStringLiteral("<nProt"), QStringLiteral("</nProt"));
            lido.chaveAcesso = edoc_kit::ExtraiValorTag(resposta, QStringLiteral("<chMDFe"), QStringLiteral("</chMDFe"));
            lido.descricaoSituacao = edoc_kit::ExtraiValorTag(resposta, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo"));
        }
    }
    if (lido.chaveAcesso.trimmed().isEmpty())
        lido.chaveAcesso = chave;
    return paraRetornoManager(montarRetornoDocumento(lido, static_cast<qint64>(idMDFe)));
}

void MDFeKit::resolverLoteMDFe(db::Dataset& selecao)
{
    if (tela_.limparLog)
        tela_.limparLog();
    if (formaEmissaoMDFe().codigo != 1) {
        tela_.aviso(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    try {
        if (!verificaSelecaoEnvioMDFe(selecao, QLatin1Char('R')))
            return;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            resolverMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(), Campo(selecao, "CHAVE_ACESSO").trimmed());
            log(QString());
        }
        tela_.reabrir(selecao);
    } catch (const Exception& e) {
        tela_.reabrir(selecao);
        log(e.Message(), Qt::red);
    }
}

TRetornoManager MDFeKit::resolverMDFe(int idMDFe, const QString& chave)
{
    TRetornoManager r;
    try {
        log(QStringLiteral("Consultando MDFe ..."));
        r = consultarMDFe(chave, idMDFe);
        if (pendente(r.situacao)) {
            log(QStringLiteral("Setando parâmetros ..."));
            log(QStringLiteral("Resolvendo MDFe..."));
        }
        log(QStringLiteral("Processando retorno..."));
        aplicarSituacaoMDFe(r, true);
        exibirRetornoMDFe(r);
    } catch (const Exception& e) {
        log(e.Message(), Qt::red);
    }
    return r;
}

} // namespace torka::edoc
