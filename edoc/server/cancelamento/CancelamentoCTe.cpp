#include "edoc/server/cancelamento/CancelamentoCTe.h"

#include "core/U_TORKA.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/ReservaDocumento.h"
#include "edoc/server/cte/ArquivosCTe.h"
#include "edoc/server/nfe/RetornoNFe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"

#include <QStringList>

namespace torka::edoc {

namespace {

const QColor kCteVerde(Qt::darkGreen), kCteVermelho(Qt::red), kCtePreto(Qt::black);

db::Database& conexaoCte()
{
    db::Database* base = db::Database::Find(QStringLiteral("Data_Base"));
    if (!base)
        throw Exception(QStringLiteral("Conexão Data_Base não encontrada."));
    return *base;
}

// Q_CancelamentoCTe: the CT-e's row as the cancellation reads it.
struct CteCancelamento {
    QString situacao, chave, justificativa, cnpj, fuso;
    Variant dataCancelamento;
    double numero = 0;
    bool encontrado = false;
};

CteCancelamento LeCte(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_CANCELAMENTO, C.SITUACAO, C.CHAVE_ACESSO, "
        "C.CNPJ, "
        "NVL(C.DATA_CANCELAMENTO, SYSDATE) AS DATA_CANCELAMENTO_CTE, E.FUSO_HORARIO AS FUSO FROM TORKA_FIS.CTE C "
        "LEFT JOIN TORKA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "LEFT JOIN TORKA_MAT.ESTADO E ON E.UF = EMP.UF WHERE C.ID_CTE = :ID_CTE"));
    q.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(id);
    q.Open();
    CteCancelamento c;
    if (q.IsEmpty())
        return c;
    c.encontrado = true;
    c.situacao = q.FieldByName(QStringLiteral("SITUACAO")).AsString();
    c.chave = q.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed();
    c.justificativa = q.FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")).AsString();
    c.cnpj = q.FieldByName(QStringLiteral("CNPJ")).AsString();
    c.fuso = q.FieldByName(QStringLiteral("FUSO")).AsString();
    c.dataCancelamento = q.FieldByName(QStringLiteral("DATA_CANCELAMENTO_CTE")).AsVariant();
    c.numero = q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsFloat();
    return c;
}

} // namespace

bool reservarCTeCancelamento(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = :ID_CTE AND SITUACAO = 'A'"));
    q.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(id);
    q.ExecSQL();
    return q.RowsAffected() == 1;
}

void CancelarCTeNoBanco(double id_cte, const Variant& data_cancelamento)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n  torka_fis.pkg_cte.cancelar_cte(:id_cte, :data_cancelamento, 'C');\nEND;"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
    q.ParamByName(QStringLiteral("data_cancelamento")).SetValue(data_cancelamento);
    try {
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(TraduzMensagemErro(e.Message()));
    }
}

bool possuiTituloRecebido(double id_cte)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM TORKA_FIS.CTE_TITULO_RECEBER T WHERE T.ID_CTE = :ID_CTE AND "
        "TORKA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER) > 0"));
    q.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(id_cte);
    q.Open();
    return q.Fields(0).AsFloat() > 0;
}

int documentoEmitidoForaSistema(double id_cte)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(G.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FROM TORKA_FIS.CTE C JOIN TORKA_FIS.CATEGORIA_CTE G "
        "ON G.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE WHERE C.ID_CTE = :ID_CTE"));
    q.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(id_cte);
    q.Open();
    return q.IsEmpty() ? 0 : static_cast<int>(q.Fields(0).AsFloat());
}

CancelamentoCTe::CancelamentoCTe(ClienteManager& cliente, Log log, Aviso aviso)
    : cteVinculadoMDFe(torka::edoc::cteVinculadoMDFe), cliente_(cliente), log_(std::move(log)), aviso_(std::move(aviso))
{
}

void CancelamentoCTe::ponto(const char* nome)
{
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

void CancelamentoCTe::dadosCancelamento(const QString& justificativa, bool confirmado)
{
    estado.justificativa = justificativa;
    estado.confirmado = confirmado;
}

bool CancelamentoCTe::verificaSelecaoCancelamentoCTe(db::Dataset& selecao)
{
    estado.tipoReimpressao = QStringLiteral("0");
    QStringList recusadas;
    int linhas = 0, scan = 0;
    for (; selecao.Active() && !selecao.Eof(); selecao.Next()) {
        ++linhas;
        if (selecao.FieldByName(QStringLiteral("situacao")).AsString() != QLatin1String("A"))
            recusadas << selecao.FieldByName(QStringLiteral("numero_documento")).AsString();
        if (selecao.FindField(QStringLiteral("forma_emissao")) &&
            selecao.FieldByName(QStringLiteral("forma_emissao")).AsFloat() == 3)
            ++scan;
    }
    if (selecao.Active())
        selecao.First();
    if (!recusadas.isEmpty()) {
        aviso_(QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) ") + recusadas.join(QLatin1Char(',')) +
               QStringLiteral(" pois somente é permitido o cancelamento de CTe Autorizadas! "));
        return false;
    }
    if (linhas == 0) {
        aviso_(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
        return false;
    }
    if (scan > 0 && formaEmissao != 3) {
        aviso_(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada "
                              "transmitida em Contigência SCAN "));
        return false;
    }
    return true;
}

void CancelamentoCTe::gerenciaCancelamentoCTe(db::Dataset& selecao)
{
    if (mostrarDialogo)
        mostrarDialogo();
    if (!estado.confirmado)
        return;
    if (consultarStatusCTe)
        consultarStatusCTe();
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        cancelarCTe(selecao.FieldByName(QStringLiteral("id_cte")).AsFloat());
    if (reselecionarCTe)
        reselecionarCTe(selecao);
}

void CancelamentoCTe::cancelarCTe(double id_cte)
{
    const CteCancelamento cte = LeCte(id_cte);
    if (!cte.encontrado || cte.situacao != QLatin1String("A")) {
        aviso_(QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"));
        return;
    }
    if (cteVinculadoMDFe)
        if (const auto situacaoMDFe = cteVinculadoMDFe(id_cte, 0)) {
            aviso_(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação ") +
                   QLatin1Char('"') + *situacaoMDFe + QLatin1Char('"') + QLatin1Char('!'));
            return;
        }
    if (possuiTituloRecebido(id_cte)) {
        aviso_(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a "
                              "baixa do Titulo se quiser continuar o Cancelamento!\""));
        return;
    }
    if (!estado.confirmado)
        return;
    // The claims decide: one on the CT-e against a second station, and its "A" to "P"; a CT-e
    // another run took meanwhile is refused here.
    ReservaDocumento reserva(QStringLiteral("CTE"), id_cte, QStringLiteral("CT-e ") + QString::number(cte.numero, 'f', 0));
    if (!TomaDocumento(reserva, [&] { return reservarCTeCancelamento(id_cte); },
                       QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"), aviso_))
        return;
    estado.mensagemNFe.clear();
    log_(QStringLiteral("Configurando Cancelamento..."), kCtePreto);
    db::Database& base = conexaoCte();
    try {
        if (documentoEmitidoForaSistema(id_cte) != 0) {
            // Cancelled at the authority elsewhere: the registration alone is kept.
            db::EmUmaTransacao(base, [&] { registrarCancelamentoCTe(id_cte, cte.dataCancelamento); });
            log_(QStringLiteral("CTe emitido fora do sistema: cancelamento registrado."), kCteVerde);
            return;
        }
        // The justification that goes out is the one registered.
        if (estado.justificativa.trimmed().isEmpty())
            estado.justificativa =
                !cte.justificativa.isEmpty() ? cte.justificativa : QStringLiteral("Erro na Digitação da Nota Fiscal");
        log_(QStringLiteral("Carregando dados Cancelamento..."), kCtePreto);
        log_(QStringLiteral("Recebendo Retorno..."), kCtePreto);
        ponto("cte-cancelamento-post");
        // Posted with no transaction open; the accepted reply is recorded with the registration
        // in one short transaction. A run that dies between leaves the CT-e "P" for the resolve.
        const QString retorno = cliente_.Post(MontaCaminho("cancela", QStringLiteral("cte")),
                                              {{QStringLiteral("ChaveNota"), cte.chave},
                                               {QStringLiteral("Justificativa"), estado.justificativa},
                                               {QStringLiteral("fuso"), cte.fuso},
                                               {QStringLiteral("CNPJ"), cte.cnpj},
                                               {QStringLiteral("Grupo"), cliente_.grupo()}});
        validaException(retorno, cliente_.delimitador());
        db::EmUmaTransacao(base, [&] {
            reserva.confirmaPosse();
            registrarCancelamentoCTe(id_cte, cte.dataCancelamento);
            validaRetornoCancelamentoCTe(retorno, id_cte);
        });
        setarSituacaoCTeCancelado(cte.chave, QStringLiteral("N"), id_cte);
    } catch (const Exception& e) {
        aviso_(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no "
                              "campo \"Progresso\" !"));
        throw Exception(e.Message());
    }
}

void CancelamentoCTe::registrarCancelamentoCTe(double id_cte, const Variant& data_cancelamento)
{
    if (estado.justificativa.trimmed().isEmpty()) {
        const CteCancelamento cte = LeCte(id_cte);
        estado.justificativa =
            !cte.justificativa.isEmpty() ? cte.justificativa : QStringLiteral("Erro na Digitação da Nota Fiscal");
    }
    CancelarCTeNoBanco(id_cte, data_cancelamento);
}

QString CancelamentoCTe::validaRetornoCancelamentoCTe(const QString& retorno, double id_cte)
{
    const QStringList campos = retorno.trimmed().split(cliente_.delimitador());
    const QString protocolo = campos.value(0).trimmed(), codigo = campos.value(1).trimmed();
    const QString mensagem = campos.mid(2).join(cliente_.delimitador()).trimmed();
    estado.mensagemNFe = mensagem;
    if (codigo != QLatin1String("101") && codigo != QLatin1String("135"))
        throw Exception(mensagem.isEmpty() ? retorno.trimmed() : mensagem);
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, "
        "USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO = 'C' WHERE ID_CTE = :ID_CTE"));
    q.ParamByName(QStringLiteral("PROTOCOLO")).SetAsString(protocolo);
    q.ParamByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(estado.justificativa);
    q.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(id_cte);
    q.ExecSQL();
    log_(QString(), kCteVerde);
    log_(mensagem, kCteVerde);
    return codigo;
}

void CancelamentoCTe::setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double id_cte)
{
    try {
        const QString consulta = cliente_.Get(MontaCaminho("consultaChaveCTe", QStringLiteral("cte"), {{QStringLiteral("chave"), chave}}));
        validaException(consulta, cliente_.delimitador());
        const TRetornoManager r =
            interpretarRetorno(LinhasDaResposta(consulta).value(0), cliente_.delimitador(), id_cte, PaginaEdoc::CTe);
        QString xml;
        try {
            const QString resposta =
                cliente_.Get(MontaCaminho("xmlCancelamentoCTe", QStringLiteral("cte"), {{QStringLiteral("chave"), chave}}));
            validaException(resposta, cliente_.delimitador());
            const QString fim = QStringLiteral("</procEventoCTe>");
            const qsizetype i = resposta.indexOf(fim);
            if (i >= 9)
                xml = resposta.mid(9, i + fim.size() - 9);
        } catch (const Exception& e) {
            // The CT-e is still cancelled without its XML; the log says why.
            log_(QStringLiteral("Não foi possível obter o XML de cancelamento: ") + e.Message(), kCteVermelho);
        }
        db::Database& base = conexaoCte();
        if (!base.InTransaction())
            base.StartTransaction();
        try {
            db::Query q;
            q.SQL().SetText(QStringLiteral(
                "BEGIN\n"
                "  torka.pkg_rpl.enable_replication_mode;\n"
                "  UPDATE torka_fis.cte SET situacao = 'C', xml_cancelamento = :xml, data_cancelamento = NVL(:data, "
                "data_cancelamento)\n"
                "  WHERE id_cte = :id_cte;\n"
                "  torka.pkg_rpl.disable_replication_mode;\n"
                "END;"));
            q.ParamByName(QStringLiteral("xml")).SetValue(xml.isEmpty() ? Variant() : Variant(xml));
            const Variant data = DataDoManager(r.dataCancelamento);
            q.ParamByName(QStringLiteral("data")).SetValue(data);
            q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
            q.ExecSQL();
            // Registered with the authority's cancellation date (now only when it gave none),
            // so the registration does not replace the date just written.
            if (tipo == QLatin1String("R"))
                registrarCancelamentoCTe(id_cte, data);
            base.Commit();
        } catch (...) {
            db::Query d;
            d.SQL().SetText(QStringLiteral("BEGIN torka.pkg_rpl.disable_replication_mode; END;"));
            try {
                d.ExecSQL();
            } catch (...) {
            }
            if (base.InTransaction())
                base.Rollback();
            throw;
        }
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a CTe Cancelado\r") + e.Message());
    }
}

} // namespace torka::edoc
