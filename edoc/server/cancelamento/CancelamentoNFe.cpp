#include "edoc/server/cancelamento/CancelamentoNFe.h"

#include "core/U_TORKA.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/ReservaDocumento.h"
#include "edoc/server/cte/ArquivosCTe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"

#include <QDate>

namespace torka::edoc {

namespace {

const QColor kVerde(Qt::darkGreen), kVermelho(Qt::red), kPreto(Qt::black);

int Inteiro(db::Dataset& q, const char* nome)
{
    if (!q.Active() || q.FindField(QString::fromLatin1(nome)) == nullptr)
        return 0;
    return static_cast<int>(q.FieldByName(QString::fromLatin1(nome)).AsFloat());
}

} // namespace

bool VerificaBO(double AID_NFe)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM torka_mat.nota_saida ns WHERE ns.id_nota_fiscal = :ID_NFe AND EXISTS "
                                   "(SELECT 1 FROM torka_ven.boletim_ocorrencia_dev_item i "
                                   "WHERE i.sequencial_pedido = ns.sequencial_pedido)"));
    q.ParamByName(QStringLiteral("ID_NFe")).SetAsFloat(AID_NFe);
    q.Open();
    return !q.IsEmpty();
}

bool reservarNFeCancelamento(double nota)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
                                   "WHERE ID_NOTA_FISCAL = :id_nota AND SITUACAO = 'A'"));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    try {
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a NFe em processamento\r") + e.Message());
    }
    return q.RowsAffected() == 1;
}

CancelamentoNFe::CancelamentoNFe(ClienteManager& cliente, EnvioNFe& consulta, Log log, Aviso aviso)
    : documentoVinculadoMDFe(cteVinculadoMDFe), cliente_(cliente), consulta_(consulta), log_(std::move(log)),
      aviso_(std::move(aviso))
{
}

void CancelamentoNFe::ponto(const char* nome)
{
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

void CancelamentoNFe::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                        int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota)
{
    estado.justificativa = justificativa;
    estado.motivo = motivo;
    estado.reimprime = reimprime;
    estado.id_recepcao_produto = id_recepcao_produto;
    estado.sequencial_pedido_destino = sequencial_pedido_destino;
    estado.confirmado = cancelamento_nota;
}

bool CancelamentoNFe::verificaSelecaoCancelamento(db::Dataset& selecao)
{
    estado.tipoReimpressao = QStringLiteral("0");
    QStringList recusadas;
    int scan = 0, contadas = 0;
    for (; !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat();
        const QString numero = selecao.FieldByName(QStringLiteral("numero_documento")).AsString();
        if (VerificaBO(id)) {
            aviso_(QStringLiteral("Nota fiscal [") +
                   QStringLiteral("%1").arg(static_cast<qlonglong>(numero.toDouble()), 8, 10, QLatin1Char('0')) +
                   QStringLiteral("] ") + QStringLiteral("\r") +
                   QStringLiteral("contem Ocorrencia de Devolução não podendo ser cancelada!"));
            continue;
        }
        if (selecao.FieldByName(QStringLiteral("situacao")).AsString() != QLatin1String("A"))
            recusadas << numero;
        if (selecao.FieldByName(QStringLiteral("tipo_documento")).AsString() == QLatin1String("1"))
            estado.tipoReimpressao = QStringLiteral("1");
        if (selecao.FieldByName(QStringLiteral("forma_emissao")).AsFloat() == 3)
            ++scan;
        ++contadas;
    }
    if (!recusadas.isEmpty()) {
        aviso_(QStringLiteral("Não é permitido o cancelamento da(s) nota(s) ") + recusadas.join(QLatin1Char(',')) +
               QStringLiteral(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "));
        return false;
    }
    if (contadas == 0) {
        aviso_(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        return false;
    }
    if (scan > 0 && formaEmissao != 3) {
        aviso_(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada "
                              "transmitida em Contigência SCAN "));
        return false;
    }
    if (abateApurado) {
        aviso_(QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate "
                              "SIGSIF. Caso seja necessário reabra a apuração.!"));
        return false;
    }
    if (guiaRecolhimento) {
        aviso_(QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) "
                              "Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento "
                              "ICMS Antes de prosseguir com o cancelamento."));
        return false;
    }
    return true;
}

void CancelamentoNFe::gerenciaCancelamento(db::Dataset& selecao)
{
    estado.justificativa.clear();
    estado.confirmado = false;
    if (mostrarDialogo)
        mostrarDialogo();
    if (!estado.confirmado)
        return;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat();
        if (utilizaNFe != 0)
            cancelarNFe(selecao.FieldByName(QStringLiteral("chave_acesso")).AsString().trimmed(), id, &selecao);
        else if (cancelarNotaFormulario)
            cancelarNotaFormulario(id);
    }
    if (reselecionarDocumentos)
        reselecionarDocumentos(selecao);
}

void CancelamentoNFe::cancelarNFe(const QString& chave_acesso, double id_nota_fiscal, db::Dataset* linha)
{
    (void)chave_acesso;
    const NotaEmCancelamento nota = LeNotaEmCancelamento(id_nota_fiscal);
    const bool autorizada = nota.encontrada && nota.situacao == QLatin1String("A");
    if (autorizada && documentoVinculadoMDFe)
        if (const auto situacaoMDFe = documentoVinculadoMDFe(0, id_nota_fiscal)) {
            aviso_(QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a "
                                  "situação ") +
                   QLatin1Char('"') + *situacaoMDFe + QLatin1Char('"') + QLatin1Char('!'));
            return;
        }
    // Unconfirmed, nothing is claimed: the note stays "A".
    if (autorizada && !estado.confirmado)
        return;
    const QString recusa =
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!");
    if (!autorizada) {
        aviso_(recusa);
        return;
    }
    // The claims decide: one on the note against a second station's resolve or cancellation,
    // and the note's own "A" to "P", refused when another run took it meanwhile.
    ReservaDocumento reserva(QStringLiteral("NFE"), id_nota_fiscal,
                             QStringLiteral("NF-e ") + QString::number(nota.numero, 'f', 0));
    if (!TomaDocumento(reserva, [&] { return reservarNFeCancelamento(id_nota_fiscal); }, recusa, aviso_))
        return;
    // The justification that goes out is the one registered: the dialog's, else the note's,
    // else the system's default.
    if (estado.justificativa.trimmed().isEmpty())
        estado.justificativa =
            !nota.justificativa.isEmpty() ? nota.justificativa : QStringLiteral("Erro na Digitação da Nota Fiscal");
    estado.mensagemNFe.clear();
    log_(QStringLiteral("Configurando Cancelamento..."), kPreto);
    db::Database& base = ConexaoCancelamento();
    try {
        // The server is asked with no transaction open; what it answers is recorded afterwards
        // in one short transaction (the sale undone and the state "C" together). A run that dies
        // between leaves the note in processing, and the resolve registers what the server holds.
        TRetornoManager r;
        log_(QStringLiteral("Carregando dados Cancelamento..."), kPreto);
        log_(QStringLiteral("Recebendo Retorno..."), kPreto);
        ponto("nfe-cancelamento-post");
        if (paginaNFSe) {
            const QString retorno = cliente_.Post(
                MontaCaminho("cancela", QStringLiteral("nfse")),
                {{QStringLiteral("NomeCidade"), cidade},
                 {QStringLiteral("SerieRPS"), nota.serie},
                 {QStringLiteral("NumRPS"), QString::number(nota.numero, 'f', 0)},
                 {QStringLiteral("IDIntegracao"), QString::number(id_nota_fiscal, 'f', 0)},
                 {QStringLiteral("CNPJ"), cliente_.cnpj()},
                 {QStringLiteral("Grupo"), cliente_.grupo()}});
            validaException(retorno, cliente_.delimitador());
            r = validaRetornoCancelamento(retorno, id_nota_fiscal, nota.chave);
            // The NFS-e road takes the accepted reply as the cancellation; the server's text
            // goes to the log with it.
            log_(retorno.trimmed(), kPreto);
            r.situacao = QStringLiteral("C");
            r.protocoloCancelamento.clear();
            r.dataCancelamento = dataServidor ? dataServidor() : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            estado.mensagemNFe = QStringLiteral("Cancelamento de NFSe feito com sucesso!");
        } else {
            const QString retorno = cliente_.Post(MontaCaminho("cancela", kTipoNFe),
                                                  {{QStringLiteral("ChaveNota"), nota.chave},
                                                   {QStringLiteral("Justificativa"), estado.justificativa},
                                                   {QStringLiteral("CNPJ"), cliente_.cnpj()},
                                                   {QStringLiteral("Grupo"), cliente_.grupo()}});
            validaException(retorno, cliente_.delimitador());
            r = validaRetornoCancelamento(retorno, id_nota_fiscal, nota.chave);
        }
        ponto("nfe-cancelamento-resposta");
        if (r.situacao != QLatin1String("C")) {
            log_(QString(), kVerde);
        } else if (!paginaNFSe) {
            setarSituacaoNFeCancelada(id_nota_fiscal, nota.chave, r.protocoloCancelamento, r.dataCancelamento, linha,
                                      &reserva);
            if (cancelarFaturamentoSupplier)
                cancelarFaturamentoSupplier(id_nota_fiscal);
            log_(QString(), kVerde);
        } else {
            db::EmUmaTransacao(base, [&] {
                reserva.confirmaPosse();
                registrarCancelamentoNFe(id_nota_fiscal, nota.dataCancelamento, linha);
                db::Query q;
                q.SQL().SetText(QStringLiteral("UPDATE torka_nfe.nota_fiscal SET situacao = 'C', "
                                               "numero_protocolo_cancelamento = NULL, data_cancelamento = :data "
                                               "WHERE id_nota_fiscal = :id"));
                q.ParamByName(QStringLiteral("data")).SetValue(DataDoManager(r.dataCancelamento + QStringLiteral(" 00:00:00")));
                q.ParamByName(QStringLiteral("id")).SetAsFloat(id_nota_fiscal);
                q.ExecSQL();
            });
            log_(QString(), kVerde);
        }
        log_(estado.mensagemNFe, kVerde);
        estado.mensagemNFe.clear();
    } catch (const Exception& e) {
        if (utilizaNFe != 0)
            aviso_(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em "
                                  "vermelho no campo \"Progresso\" !"));
        else
            aviso_(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r") +
                   e.Message());
        throw Exception(e.Message());
    }
}

TRetornoManager CancelamentoNFe::validaRetornoCancelamento(const QString& retorno, double id_nota, const QString& chave_acesso)
{
    const QString& d = cliente_.delimitador();
    const qsizetype primeiro = retorno.indexOf(d);
    const qsizetype segundo = primeiro < 0 ? -1 : retorno.indexOf(d, primeiro + d.size());
    estado.mensagemNFe = segundo < 0 ? QString() : retorno.mid(segundo + d.size()).trimmed();
    return consulta_.consultarNFe(chave_acesso, id_nota);
}

QString CancelamentoNFe::buscarXmlCancelamento(const QString& chave_acesso)
{
    try {
        const QString resposta = cliente_.Get(MontaCaminho("xmlCancelamento", kTipoNFe, {{QStringLiteral("chave"), chave_acesso}}));
        validaException(resposta, cliente_.delimitador());
        QString xml = resposta.mid(9);
        const QString fim = QStringLiteral("</procCancNFe>");
        const qsizetype i = xml.indexOf(fim);
        // Without the closing tag the reply is no cancellation XML: nothing is kept.
        if (i < 0)
            throw Exception(QStringLiteral("XML de cancelamento não encontrado na resposta do servidor."));
        return xml.left(i + fim.size());
    } catch (const Exception& e) {
        log_(QStringLiteral("Não foi possível obter o XML de cancelamento: ") + e.Message(), kVermelho);
        return {};
    }
}

void CancelamentoNFe::setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& chave_acesso,
                                                const QString& numero_protocolo_cancelamento,
                                                const QString& data_cancelamento, db::Dataset* linha,
                                                ReservaDocumento* reserva)
{
    const NotaEmCancelamento nota = LeNotaEmCancelamento(id_nota_fiscal);
    // Fetched before the transaction: no network call while it holds the lock.
    const QString xml = buscarXmlCancelamento(chave_acesso);
    db::EmUmaTransacao(ConexaoCancelamento(), [&] {
        if (reserva)
            reserva->confirmaPosse();
        registrarCancelamentoNFe(id_nota_fiscal, nota.dataCancelamento, linha);
        db::Query q;
        q.SQL().SetText(QStringLiteral(
            "BEGIN\n"
            "  torka.pkg_rpl.enable_replication_mode;\n"
            "  UPDATE torka_nfe.nota_fiscal SET xml_cancelamento = :xml, numero_protocolo_cancelamento = :protocolo,\n"
            "    protocolo_cancelamento = :protocolo, situacao = 'C', data_cancelamento = :data\n"
            "  WHERE id_nota_fiscal = :id_nota_fiscal;\n"
            "  torka.pkg_rpl.disable_replication_mode;\n"
            "END;"));
        q.ParamByName(QStringLiteral("xml")).SetValue(xml.isEmpty() ? Variant() : Variant(xml));
        q.ParamByName(QStringLiteral("protocolo")).SetValue(Variant(numero_protocolo_cancelamento));
        q.ParamByName(QStringLiteral("data")).SetValue(DataDoManager(data_cancelamento));
        q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id_nota_fiscal);
        ExecutaComReplicacao(q);
    });
}

void CancelamentoNFe::registrarCancelamentoNFe(double id_nota_fiscal, const Variant& data_cancelamento, db::Dataset* linha)
{
    QString justificativa = estado.justificativa;
    if (justificativa.trimmed().isEmpty()) {
        const NotaEmCancelamento nota = LeNotaEmCancelamento(id_nota_fiscal);
        justificativa = !nota.justificativa.isEmpty() ? nota.justificativa
                                                      : QStringLiteral("Erro na Digitação da Nota Fiscal");
        estado.justificativa = justificativa;
    }
    const int recepcaoLinha = linha ? Inteiro(*linha, "id_recepcao_produto") : 0;
    const int destinoLinha = linha ? Inteiro(*linha, "sequencial_pedido_destino") : 0;
    auto escolhe = [this](int doEstado, int daLinha) {
        if (doEstado < 1 && daLinha < 1)
            return Variant();
        return Variant(static_cast<double>(vVariosDocumentosComLeitor ? daLinha : doEstado));
    };
    ExecutaCancelarNfe(id_nota_fiscal, estado.reimprime, justificativa, data_cancelamento, estado.motivo,
                       escolhe(estado.id_recepcao_produto, recepcaoLinha),
                       escolhe(estado.sequencial_pedido_destino, destinoLinha));
}

} // namespace torka::edoc
