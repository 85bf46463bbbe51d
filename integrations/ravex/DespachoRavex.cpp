// The Ravex chains of the trip-monitoring form's dispatchers: the invoiced trip with its
// deliveries, NF-e and items ("Envia"), a vehicle with its type and carrier ("Envia
// Carga"), the listed sales orders with their master data ("Envia Pedidos"), the route
// import ("Processa Retorno") and the cancellation of the load's route ("Cancelar
// Rotas"). The hidden buttons are driven by the host's routing-integration screen.
#include "integrations/ravex/RavexRest.h"

#include "integrations/console/ReservaLinha.h"
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"

#include <set>

namespace torka::integrations {

int RavexRest::codigoVeiculo()
{
    if (Roteirizacao.codigoVeiculo)
        return *Roteirizacao.codigoVeiculo;
    // Without the routing screen: the vehicle of the load.
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT codigo_veiculo FROM torka_ven.romaneio WHERE sequencial_romaneio = :romaneio"));
    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(f_.vSequencialRomaneio);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

namespace {

const ColunasReserva kReservaRavex{"torka_ven.parametros", "codigo_empresa", "reservado_ravex_por", "reservado_ravex_em"};
// A claim not renewed for so long is taken over by the next run (a run renews it before each send).
constexpr double kMinutosReservaRavex = 10;

} // namespace

bool RavexRest::sobReserva(const std::function<void()>& corrente)
{
    ReservaLinha reserva(kReservaRavex, f_.vCodigoEmpresa, kMinutosReservaRavex);
    if (!reserva.Toma()) {
        f_.exibirLog(QStringLiteral("Outra estação está enviando os registros da empresa à Ravex; envie novamente quando ela concluir."),
                     Qt::blue);
        return false;
    }
    reserva_ = &reserva;
    try {
        corrente();
    } catch (...) {
        reserva_ = nullptr;
        throw;
    }
    reserva_ = nullptr;
    return true;
}

void RavexRest::EnviaViagemFaturada(double AIdAPI) { sobReserva([&] { enviaViagemFaturada(AIdAPI); }); }
void RavexRest::EnviaCarga(double AIdAPI) { sobReserva([&] { enviaCarga(AIdAPI); }); }
void RavexRest::EnviaPedidos(double AIdAPI) { sobReserva([&] { enviaPedidos(AIdAPI); }); }
void RavexRest::CancelaViagemFaturada(double AIdAPI)
{
    sobReserva([&] { cancelarViagemFaturada(AIdAPI, QStringLiteral("cancelarViagemFaturada")); });
}

void RavexRest::CancelaRota(double AIdAPI)
{
    // The route cancelled is the load's own route at Ravex, the one its import recorded.
    vIdRota = RotaDoRomaneio();
    if (vIdRota.isEmpty()) {
        f_.exibirLog(QStringLiteral("Atenção! O romaneio ") + f_.chaveRomaneio() + QStringLiteral(" não possui rota do roteirizador Ravex"),
                     Qt::red);
        return;
    }
    sobReserva([&] { cancelarRota(AIdAPI, QStringLiteral("cancelarRota")); });
}

void RavexRest::enviaViagemFaturada(double AIdAPI)
{
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    const QString monitoramento = CampoRavex(Q_ViagemFaturada, "id_monitoramento");
    if (!localizarViagemFaturadaIdentificador(AIdAPI, QStringLiteral("localizarViagemFaturadaIdentificador")))
        return;
    if (monitoramento.isEmpty() || monitoramento == u"0") {
        if (!enviarViagemFaturada(AIdAPI, QStringLiteral("enviarViagemFaturada")))
            return;
    } else {
        f_.exibirLog(QStringLiteral("Viagem já está integrado com Ravex"), Qt::blue);
    }
    if (f_.vErro)
        return;
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    for (Q_Entregas.First(); !Q_Entregas.Eof(); Q_Entregas.Next()) {
        f_.vSequencialPedido = Q_Entregas.FieldByName(QStringLiteral("sequencial_pedido")).AsFloat();
        const QString pedido = FloatToStr(f_.vSequencialPedido);
        f_.exibirLog(QStringLiteral("Localizando Entrega: ") + pedido, Qt::black);
        if (!localizarEntrega(AIdAPI, QStringLiteral("localizarEntrega")))
            return;
        f_.exibirLog(QStringLiteral("Enviando Entrega"), Qt::black);
        if (Q_Entregas.FieldByName(QStringLiteral("id_entrega_monitoramento")).IsNull() && !f_.vErro) {
            f_.exibirLog(QStringLiteral("Entrega do pedido: ") + pedido, Qt::black);
            if (!enviarEntrega(AIdAPI, QStringLiteral("enviarEntregas")))
                return;
        } else if (f_.vSequencialPedido != 0) {
            f_.exibirLog(QStringLiteral("Entrega do pedido: ") + pedido + QStringLiteral(" já está integrado com Ravex"), Qt::blue);
        } else {
            f_.exibirLog(QStringLiteral("Entrega já está integrado com Ravex"), Qt::blue);
        }
    }
    if (f_.vErro)
        return;
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    f_.exibirLog(QStringLiteral("Enviando Notas Fiscais"), Qt::black);
    // Each invoice once: sending one reopens the invoice query.
    std::vector<double> notas;
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next())
        notas.push_back(Q_NotasFiscais.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat());
    for (double nota : notas) {
        posicionaNota(nota);
        vSequencialNota = nota;
        const QString texto = QStringLiteral("Nota Fiscal Documento: ") + CampoRavex(Q_NotasFiscais, "numero") + QStringLiteral(" Série: ") +
                              CampoRavex(Q_NotasFiscais, "serie");
        if (Q_NotasFiscais.FieldByName(QStringLiteral("id_monitoramento_nota")).IsNull()) {
            f_.exibirLog(texto, Qt::black);
            if (!enviarNotasFiscais(AIdAPI, QStringLiteral("enviarNotasFiscais")))
                return;
        } else {
            f_.exibirLog(texto + QStringLiteral(" já está integrado com Ravex"), Qt::blue);
            abreItensNota(nota);
            f_.exibirLog(QStringLiteral("Verificando Itens Pendentes de Nota Fiscal Integrada"), Qt::black);
            if (!enviaItensPendentes(AIdAPI))
                return;
        }
    }
    f_.exibirLog(QStringLiteral("Notas Fiscal Concluída"), kVerdeRavex);
}

void RavexRest::enviaCarga(double AIdAPI)
{
    abreVeiculo(Q_TipoVeiculo);
    if (Q_TipoVeiculo.FieldByName(QStringLiteral("id_integracao_ravex")).IsNull() &&
        !enviarTipoVeiculo(AIdAPI, QStringLiteral("enviarTipoVeiculo")))
        return;
    abreVeiculo(Q_Veiculo);
    vExisteTransportadora = false;
    if (!CampoRavex(Q_Veiculo, "cpf_cnpj").isEmpty() && !localizarTransportadora(AIdAPI, QStringLiteral("localizarTransportadora")))
        return;
    // The vehicle goes to Ravex under its carrier: without one Ravex knows, it is not sent.
    abreVeiculo(Q_Veiculo);
    if (!vExisteTransportadora && CampoRavex(Q_Veiculo, "transportadorid").isEmpty()) {
        f_.exibirLog(QStringLiteral("Transportadora não localizada"), Qt::blue);
        return;
    }
    if (Q_Veiculo.FieldByName(QStringLiteral("equipamentoId")).IsNull())
        enviarVeiculoRavex(AIdAPI, QStringLiteral("enviarVeiculo"));
    else
        f_.exibirLog(QStringLiteral("Veículo já está integrado com Ravex"), Qt::blue);
}

void RavexRest::enviaPedidos(double AIdAPI)
{
    std::vector<double> pedidos;
    {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT p.sequencial_pedido FROM torka_ven.pedido p\n"
                                       " WHERE EXISTS (SELECT 1 FROM torka.clausula_in c WHERE c.chave = 1 AND c.numero = p.sequencial_pedido)\n"
                                       " ORDER BY p.sequencial_pedido"));
        for (q.Open(); !q.Eof(); q.Next())
            pedidos.push_back(q.Fields(0).AsFloat());
    }
    for (double pedido : pedidos) {
        f_.vSequencialPedido = pedido;
        const QString numero = FloatToStr(pedido);
        f_.exibirLog(QStringLiteral("Integrando Pedido ") + numero + QStringLiteral("..."), Qt::black);
        openQuerys(QStringLiteral("EnviaPedidoRavex"));
        // An order listed for another company (or none) is not sent.
        if (Q_Pedido.IsEmpty()) {
            f_.exibirLog(QStringLiteral("Pedido não é da empresa corrente"), Qt::red);
            continue;
        }
        if (Q_ValidaClienteRavex.FieldByName(QStringLiteral("tipo_cliente_integracao_ravex")).IsNull() &&
            !enviarGrupoReferencia(AIdAPI, QStringLiteral("enviarGrupoReferencia")))
            return;
        openQuerys(QStringLiteral("EnviaPedidoRavex"));
        if (Q_Pedido.FieldByName(QStringLiteral("id_cidade_ravex")).IsNull()) {
            if (Q_Pedido.FieldByName(QStringLiteral("id_uf_ravex")).IsNull() && !ObterEstado(AIdAPI, QStringLiteral("obterEstado")))
                return;
            if (!ObterCidade(AIdAPI, QStringLiteral("obterCidade")))
                return;
        } else {
            f_.exibirLog(QStringLiteral("Cidade e Estado já parametrizados..."), Qt::black);
        }
        if (Q_ValidaClienteRavex.FieldByName(QStringLiteral("cliente_integracao_ravex")).IsNull()) {
            openQuerys(QStringLiteral("EnviaPedidoRavex"));
            if (!enviarPontoReferencia(AIdAPI, QStringLiteral("enviarPontoReferencia")))
                return;
        }
        // A product on two items of the order is sent once.
        std::set<double> enviados;
        abreItensPedido();
        for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
            vSequencialProduto = Q_ItemPedido.FieldByName(QStringLiteral("sequencial_produto")).AsFloat();
            if (Q_ItemPedido.FieldByName(QStringLiteral("prod_integracao_ravex")).IsNull() && !enviados.count(vSequencialProduto)) {
                if (!enviarProdutos(AIdAPI, QStringLiteral("enviarProdutos")))
                    return;
                enviados.insert(vSequencialProduto);
            }
        }
        openQuerys(QStringLiteral("EnviaPedidoRavex"));
        if (Q_Pedido.FieldByName(QStringLiteral("ped_integracao_ravex")).IsNull() && !enviarPedido(AIdAPI, QStringLiteral("enviarPedido")))
            return;
        abreItensPedido();
        int contados = 0;
        for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
            ++contados;
            vSequencialItemPedido = Q_ItemPedido.FieldByName(QStringLiteral("sequencial_item_pedido")).AsFloat();
            if (Q_ItemPedido.FieldByName(QStringLiteral("item_integracao_ravex")).IsNull() &&
                !enviarItensPedido(AIdAPI, QStringLiteral("enviarItensPedido")))
                return;
        }
        const int total = Q_ItemPedido.IsEmpty() ? 0 : Q_ItemPedido.FieldByName(QStringLiteral("total_registro")).AsInteger();
        if (contados == total) {
            marcaPedidoIntegrado();
            f_.exibirLog(QStringLiteral("Pedido ") + numero + QStringLiteral(" integrado com sucesso..."), kVerdeRavex);
        }
        f_.exibirLog(QString(36, u'.'), Qt::black);
    }
}

void RavexRest::marcaPedidoIntegrado()
{
    // Under the write lock, so that two workstations marking one order make one row.
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        abrePedidoIntegracao();
        db::Query q;
        if (Q_PedidoIntegracao.IsEmpty()) {
            const double id = f_.Sequence(QStringLiteral("torka_ven.sq_pedido_integracao"));
            q.SQL().SetText(QStringLiteral("INSERT INTO torka_ven.pedido_integracao (id_pedido_integracao, sequencial_pedido,\n"
                                           "       situacao_pedido, situacao_integracao, nome_arquivo)\n"
                                           "VALUES (:id, :pedido, 'F', 'E', 'API')"));
            q.ParamByName(QStringLiteral("id")).SetAsFloat(id);
            q.ParamByName(QStringLiteral("pedido")).SetAsFloat(f_.vSequencialPedido);
            q.ExecSQL();
        } else if (Q_PedidoIntegracao.FieldByName(QStringLiteral("situacao_integracao")).AsString() != u"E") {
            q.SQL().SetText(QStringLiteral("UPDATE torka_ven.pedido_integracao SET situacao_integracao = 'E'\n"
                                           " WHERE id_pedido_integracao = :id"));
            q.ParamByName(QStringLiteral("id")).SetAsFloat(Q_PedidoIntegracao.FieldByName(QStringLiteral("id_pedido_integracao")).AsFloat());
            q.ExecSQL();
        }
        Q_PedidoIntegracao.Close();
        if (propria)
            base.Commit();
    } catch (...) {
        if (propria)
            base.Rollback();
        throw;
    }
}

// The form's side: the Ravex part and the hidden buttons' dispatchers.

RavexRest& TF_IntegracaoMonitoramentoViagens::Ravex()
{
    if (!ravex_)
        ravex_ = std::make_shared<RavexRest>(*this);
    return *ravex_;
}

bool TF_IntegracaoMonitoramentoViagens::inicioRavex(double AIdAPI, const QString& AIntegracao)
{
    // A refusal or failure of an earlier run is that run's: this one starts clear.
    vErro = false;
    return ValidaParametrizacao(AIdAPI, AIntegracao) && Autenticacao(AIdAPI, QStringLiteral("Authenticate")) &&
           AIntegracao == u"X";
}

void TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(double AIdAPI, const QString& AIntegracao)
{
    if (inicioRavex(AIdAPI, AIntegracao))
        Ravex().EnviaCarga(AIdAPI);
}

void TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(double AIdAPI, const QString& AIntegracao)
{
    if (inicioRavex(AIdAPI, AIntegracao))
        Ravex().EnviaPedidos(AIdAPI);
}

void TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(double AIdAPI, const QString& AIntegracao)
{
    if (inicioRavex(AIdAPI, AIntegracao))
        Ravex().ProcessaRetorno(AIdAPI);
}

void TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(double AIdAPI, const QString& AIntegracao)
{
    if (inicioRavex(AIdAPI, AIntegracao))
        Ravex().CancelaRota(AIdAPI);
}

void TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(double, const QString&) {}

void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(QObject*)
{
    executaBotao(QStringLiteral("Envia Carga"), [this] { OperacaoEnviaCarga(vIdApi, layout_); }, true, false);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(QObject*)
{
    executaBotao(QStringLiteral("Envia Pedido"), [this] { OperacaoEnviaPedido(vIdApi, layout_); }, false, false);
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(QObject*)
{
    const auto recurso = BuscaRecurso(vIdApi, QStringLiteral("obterRotas"));
    const std::optional<QString> antes = recurso ? std::optional<QString>(recurso->ponteiro) : std::nullopt;
    executaBotao(QStringLiteral("Processa Retorno"), [this] { OperacaoRoteirizadorRetorno(vIdApi, layout_); }, false, false);
    Ravex().PonteiroDepoisDaFalha(vIdApi, antes);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(QObject*)
{
    executaBotao(QStringLiteral("Cancela Rota"), [this] { OperacaoRoteirizadorCancelaRotas(vIdApi, layout_); }, false, false);
}

} // namespace torka::integrations
