// Ravex orders and invoiced trips: a sales order and its items; for a load, the invoiced
// trip, one delivery per order, the authorised NF-e and their items, each keeping the id
// Ravex gives it; the trip's cancellation, which clears every one of those ids in one
// transaction so that a later send sends them all again; and the cancellation of the
// load's planned route.
#include "integrations/ravex/RavexRest.h"

#include "core/U_TORKA.h"
#include "integrations/trip_monitoring/CamposJson.h"
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"
#include "platform/values/JsonOrdenado.h"

namespace torka::integrations {

namespace {

using F = FalhaRavex;

const OperacaoRavex kPedido{"Enviando Pedido", "enviarPedido", "Envio de Pedido Pendente", "Atenção! Falha no Envio do Pedido - ",
                            kveriqueRavex, F::Abort, F::Falso, F::Falso, nullptr};
const OperacaoRavex kItemPedido{nullptr, "enviarItensPedido", "Envio de Itens do Pedido Pendente",
                                "Atenção! Falha no Envio de Itens do Pedido - ", kVerifiqueRavex, F::Abort, F::Falso, F::Falso, nullptr};
const OperacaoRavex kLocalizaViagem{"Localizando Viagem Faturada", "localizarViagemFaturadaIdentificador",
                                    "Localiza Viagem Faturada Pendente", "Atenção! Falha no Localiza Viagem Faturada - ", kVerifiqueRavex,
                                    F::Erro, F::Continua, F::Erro, "Viagem Faturada não encontrada"};
const OperacaoRavex kViagem{"Enviando Viagem Faturada", "enviarViagemFaturada", "Envio de Viagem Faturada Pendente",
                            "Atenção! Falha no Envio de Viagem Faturada - ", kveriqueRavex, F::Erro, F::Continua, F::Erro, nullptr};
const OperacaoRavex kLocalizaEntrega{nullptr, "localizarEntrega", "Localiza Entrega Pendente", "Atenção! Falha no Localiza Entrega - ",
                                     kVerifiqueRavex, F::Erro, F::Continua, F::Erro, "Entrega não encontrada"};
const OperacaoRavex kEntrega{nullptr, "enviarEntrega", "Envio de Entrega Pendente", "Atenção! Falha no Envio de Entrega - ", kveriqueRavex,
                             F::Erro, F::Continua, F::Erro, nullptr};
const OperacaoRavex kNota{nullptr, "enviarNotasFiscais", "Envio de Notas Fiscais Pendente", "Atenção! Falha no Envio de Notas Fiscais - ",
                          kveriqueRavex, F::Abort, F::Falso, F::Falso, nullptr};
const OperacaoRavex kItemNota{nullptr, "enviarItensNotasFiscais", "Envio de Itens da Nota Fiscal Pendente",
                              "Atenção! Falha no Envio de Itens da Nota Fiscal - ", kveriqueRavex, F::Abort, F::Continua, F::Falso, nullptr};
const OperacaoRavex kCancelaViagem{"Cancelando Viagem Faturada", "cancelarViagemFaturada", "Cancelamento Viagem Faturada Pendente",
                                   "Atenção! Falha no Cancelamento da Viagem Faturada - ", kveriqueRavex, F::Abort, F::Continua, F::Falso,
                                   nullptr};
const OperacaoRavex kCancelaRota{"Cancelando Rota...", "cancelarRota", "Cancelamento da Roteirização Pendente",
                                 "Atenção! Falha no Cancelamento da Roteirização - ", kVerifiqueRavex, F::Abort, F::Abort, F::Abort, nullptr};
const OperacaoRavex kCancelaPedido{"Cancelando Pedidos...", "cancelarPedido", "Cancelamento da Roteirização Pendente",
                                   "Atenção! Falha no Cancelamento da Roteirização - ", kVerifiqueRavex, F::Abort, F::Abort, F::Abort, nullptr};

QJsonValue txt(db::Query& q, const char* nome) { return QJsonValue(CampoRavex(q, nome)); }
QJsonValue textoComPonto(db::Query& q, const char* nome) { return QJsonValue(ComPonto(CampoRavex(q, nome))); }
QJsonValue dataHora(db::Query& q, const char* nome)
{
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QString::fromLatin1(nome)).IsNull())
        return QJsonValue(QString());
    return QJsonValue(DataHoraRavex(q.FieldByName(QString::fromLatin1(nome)).AsDateTime().toQDateTime()));
}
const QJsonValue kNulo(QJsonValue::Null);

// The writes as one unit, inside the caller's transaction when one is open.
void emTransacao(const std::function<void()>& escritas)
{
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    if (base.InTransaction()) {
        escritas();
        return;
    }
    base.StartTransaction();
    try {
        escritas();
        base.Commit();
    } catch (...) {
        base.Rollback();
        throw;
    }
}

} // namespace

bool RavexRest::enviarPedido(double AIdAPI, const QString& ARecurso)
{
    abreItensPedido();
    const double pesoValor = Q_Peso.IsEmpty() ? 0 : Q_Peso.FieldByName(QStringLiteral("peso_bruto")).AsFloat();
    const QString peso = ComPonto(FormatFloat(QStringLiteral("0.00"), pesoValor));
    json::ObjetoJson o;
    o.Add(QStringLiteral("numero"), txt(Q_Pedido, "sequencial_pedido"));
    o.Add(QStringLiteral("estimativaEntrega"), dataHora(Q_Pedido, "data_entrega"));
    o.Add(QStringLiteral("dataPedido"), dataHora(Q_Pedido, "data_emissao"));
    o.Add(QStringLiteral("pesoBruto"), QJsonValue(peso));
    o.Add(QStringLiteral("pesoLiquido"), QJsonValue(peso));
    o.Add(QStringLiteral("valorPedido"), textoComPonto(Q_Pedido, "valor"));
    o.Add(QStringLiteral("observacoes"), txt(Q_Pedido, "observacao"));
    o.Add(QStringLiteral("unidadeId"), txt(f_.Q_Parametros, "id_empresa_ravex"));
    o.Add(QStringLiteral("pontoReferenciaId"), txt(Q_Pedido, "pontoReferenciaId"));
    const Troca t = troca(kPedido, AIdAPI, ARecurso, "POST", EnderecoDoRecurso, o.Texto());
    if (!t.enviada)
        return false;
    if (!t.aceita)
        return naoAceita(kPedido, t);
    f_.vStatusCode = t.status;
    const QString id = CampoJsonTexto(t.texto, QStringLiteral("data"));
    grava("UPDATE torka_ven.pedido SET id_integracao_ravex = :id WHERE sequencial_pedido = :chave", id, f_.vSequencialPedido);
    log(ARecurso, AIdAPI, t.status, id, t.corpo, t.texto, QStringLiteral("Confirmação de Envio do Pedido Concluído"));
    return true;
}

bool RavexRest::enviarItensPedido(double AIdAPI, const QString& ARecurso)
{
    const QString item = FloatToStr(vSequencialItemPedido);
    f_.exibirLog(QStringLiteral("Enviando Item: ") + item, Qt::black);
    const QString pedido = CampoRavex(Q_ItemPedido, "ped_integracao_ravex");
    json::ObjetoJson o;
    o.Add(QStringLiteral("quantidade"), txt(Q_ItemPedido, "quantidade"));
    o.Add(QStringLiteral("valorUnitario"), textoComPonto(Q_ItemPedido, "valor_unitario"));
    o.Add(QStringLiteral("produtoId"), txt(Q_ItemPedido, "prod_integracao_ravex"));
    const Troca t = troca(kItemPedido, AIdAPI, ARecurso, "POST", [&pedido](const QString& r) {
        return ComValores(r, {{QStringLiteral(":id_pedido"), pedido}});
    }, o.Texto());
    if (!t.enviada)
        return false;
    if (!t.aceita) {
        // Ravex's refusal of an item ends the order's items without a line of its own.
        f_.vStatusCode = t.status;
        f_.vRecurso = QString::fromUtf8(kItemPedido.nomeReportado);
        f_.vJsonEnvio = t.corpo;
        f_.vIdentificador = QString::fromUtf8(kItemPedido.pendente);
        return false;
    }
    f_.vStatusCode = t.status;
    grava("UPDATE torka_ven.item_pedido SET id_integracao_ravex = :id WHERE sequencial_item_pedido = :chave",
          CampoJsonTexto(t.texto, QStringLiteral("data")), vSequencialItemPedido);
    f_.exibirLog(QStringLiteral("Itens do Pedido: ") + item + QStringLiteral(" enviado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, item, t.corpo, t.texto, QStringLiteral("Confirmação de Envio de Itens do Pedido Concluído"));
    return true;
}

bool RavexRest::localizarViagemFaturadaIdentificador(double AIdAPI, const QString& ARecurso)
{
    const QString identificador = CampoRavex(Q_ViagemFaturada, "identificador");
    const Troca t = troca(kLocalizaViagem, AIdAPI, ARecurso, "GET",
                          [&identificador](const QString& r) { return r + ValorDeCaminho(identificador); }, "{}");
    if (!t.enviada)
        return false;
    if (!t.aceita)
        return naoAceita(kLocalizaViagem, t);
    f_.vStatusCode = t.status;
    f_.exibirLog(QStringLiteral("Viagem Faturada encontrada"), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, identificador, t.corpo, t.texto, QStringLiteral("Localiza Viagem Faturada"));
    return true;
}

bool RavexRest::enviarViagemFaturada(double AIdAPI, const QString& ARecurso)
{
    db::Query& v = Q_ViagemFaturada;
    const QDateTime agora = DataServidor().toQDateTime();
    json::ObjetoJson o;
    o.Add(QStringLiteral("identificador"), txt(v, "identificador"));
    o.Add(QStringLiteral("estimativaInicio"), QJsonValue(DataHoraRavex(agora)));
    o.Add(QStringLiteral("estimativaFim"), QJsonValue(DataHoraRavex(agora.addDays(1))));
    o.Add(QStringLiteral("temperaturaMinima"), txt(v, "temperaturaminima"));
    o.Add(QStringLiteral("temperaturaMaxima"), txt(v, "temperaturamaxima"));
    o.Add(QStringLiteral("produto"), QJsonValue(QString()));
    o.Add(QStringLiteral("observacoes"), QJsonValue(QString()));
    o.Add(QStringLiteral("tipo"), txt(v, "tipo"));
    o.Add(QStringLiteral("pesoBrutoTotal"), textoComPonto(v, "pesobrutototal"));
    o.Add(QStringLiteral("pesoLiquidoTotal"), textoComPonto(v, "pesoliquidototal"));
    o.Add(QStringLiteral("valor"), textoComPonto(v, "valor"));
    o.Add(QStringLiteral("numeroOrdemCarregamento"), QJsonValue(QString()));
    o.Add(QStringLiteral("kmEstimado"), txt(v, "kmestimado"));
    o.Add(QStringLiteral("quantidadeCaixas"), txt(v, "quantidadecaixas"));
    o.Add(QStringLiteral("possuiOrdemEspecial"), QJsonValue(false));
    o.Add(QStringLiteral("divisaoEmpresarial"), txt(v, "divisaoempresarial"));
    o.Add(QStringLiteral("computarIndicador"), QJsonValue(true));
    for (const char* m : {"origemId", "destinoId", "tabelaFreteId", "motoristaId"})
        o.Add(QString::fromLatin1(m), txt(v, m));
    o.Add(QStringLiteral("embarcadorId"), txt(v, "id_embarcador_ravex"));
    for (const char* m : {"unidadeId", "cooperativaId", "transportadoraId", "veiculoId", "viagemPlanejadaId", "projetoId"})
        o.Add(QString::fromLatin1(m), txt(v, m));
    const Troca t = troca(kViagem, AIdAPI, ARecurso, "POST", EnderecoDoRecurso, o.Texto());
    if (!t.enviada)
        return false;
    if (!t.aceita) {
        naoAceita(kViagem, t);
        f_.vErro = true;
        return true;
    }
    f_.vStatusCode = t.status;
    grava("UPDATE torka_ven.romaneio SET id_viagem_monitoramento = :id WHERE sequencial_romaneio = :chave",
          CampoJsonTexto(t.texto, QStringLiteral("data")), f_.vSequencialRomaneio);
    f_.exibirLog(QStringLiteral("Viagem Faturada enviada com sucesso"), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, QString(), t.corpo, t.texto, QStringLiteral("Confirmação de Envio de Viagem Faturada Concluído"));
    return true;
}

bool RavexRest::localizarEntrega(double AIdAPI, const QString& ARecurso)
{
    const QString viagem = CampoRavex(Q_ViagemFaturada, "id_monitoramento"), ponto = CampoRavex(Q_Entregas, "pontoreferenciaid");
    const Troca t = troca(kLocalizaEntrega, AIdAPI, ARecurso, "GET", [&](const QString& r) {
        return ComValores(r, {{QStringLiteral(":id_viagem_monitoramento"), viagem},
                              {QStringLiteral(":id_integracao_ravex_pedido"), ponto}});
    }, "{}");
    if (!t.enviada)
        return false;
    if (!t.aceita)
        return naoAceita(kLocalizaEntrega, t);
    f_.vStatusCode = t.status;
    f_.exibirLog(QStringLiteral("Entrega encontrada"), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, CampoRavex(Q_ViagemFaturada, "identificador"), t.corpo, t.texto, QStringLiteral("Localiza Entrega"));
    return true;
}

bool RavexRest::enviarEntrega(double AIdAPI, const QString& ARecurso)
{
    db::Query& e = Q_Entregas;
    const QString viagem = CampoRavex(Q_ViagemFaturada, "id_monitoramento");
    json::ObjetoJson o;
    o.Add(QStringLiteral("sequencia"), QJsonValue(QString::number(e.RecNo())));
    o.Add(QStringLiteral("quantidadeEstimadaNotasFiscais"), txt(e, "quantidadeestimadanotasfiscais"));
    o.Add(QStringLiteral("latitude"), txt(e, "latitude"));
    o.Add(QStringLiteral("longitude"), txt(e, "longitude"));
    o.Add(QStringLiteral("dataEstimadaInicioEntrega"), kNulo);
    o.Add(QStringLiteral("dataEstimadaFimEntrega"), kNulo);
    o.Add(QStringLiteral("pesoBruto"), textoComPonto(e, "peso_bruto"));
    o.Add(QStringLiteral("pesoLiquido"), textoComPonto(e, "peso_liquido"));
    o.Add(QStringLiteral("cubagem"), QJsonValue(0));
    o.Add(QStringLiteral("tipoCliente"), txt(e, "tipocliente"));
    o.Add(QStringLiteral("cidade"), txt(e, "cidade"));
    o.Add(QStringLiteral("bairro"), txt(e, "bairro"));
    o.Add(QStringLiteral("pontoReferenciaId"), txt(e, "pontoreferenciaid"));
    o.Add(QStringLiteral("agendamentoDataHora"), kNulo);
    const Troca t = troca(kEntrega, AIdAPI, ARecurso, "POST", [&viagem](const QString& r) {
        return ComValores(r, {{QStringLiteral(":id_viagem_monitoramento"), viagem}});
    }, o.Texto());
    if (!t.enviada)
        return false;
    if (!t.aceita) {
        naoAceita(kEntrega, t);
        f_.vErro = true;
        return true;
    }
    f_.vStatusCode = t.status;
    grava("UPDATE torka_ven.pedido SET id_entrega_monitoramento = :id WHERE sequencial_pedido = :chave",
          CampoJsonTexto(t.texto, QStringLiteral("data")), f_.vSequencialPedido);
    f_.exibirLog(QStringLiteral("Entrega enviada com sucesso"), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, FloatToStr(f_.vSequencialPedido), t.corpo, t.texto,
        QStringLiteral("Confirmação de Envio de Entrega Concluído"));
    return true;
}

void RavexRest::posicionaNota(double idNotaFiscal)
{
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    Q_NotasFiscais.Locate(QStringLiteral("id_nota_fiscal"), Variant(idNotaFiscal));
}

bool RavexRest::enviarNotasFiscais(double AIdAPI, const QString& ARecurso)
{
    db::Query& n = Q_NotasFiscais;
    const QString viagem = CampoRavex(n, "id_viagem_monitoramento"), entrega = CampoRavex(n, "numeroPedido");
    json::ObjetoJson o;
    o.Add(QStringLiteral("sequencia"), txt(n, "sequencia"));
    o.Add(QStringLiteral("numero"), txt(n, "numero"));
    o.Add(QStringLiteral("serie"), txt(n, "serie"));
    o.Add(QStringLiteral("tipoOperacao"), txt(n, "tipoOcorrencia"));
    o.Add(QStringLiteral("estimativaInicio"), kNulo);
    o.Add(QStringLiteral("estimativaFim"), kNulo);
    o.Add(QStringLiteral("pesoBruto"), textoComPonto(n, "pesoBruto"));
    o.Add(QStringLiteral("pesoLiquido"), textoComPonto(n, "pesoLiquido"));
    o.Add(QStringLiteral("cubagem"), QJsonValue(0));
    o.Add(QStringLiteral("valor"), textoComPonto(n, "valor"));
    o.Add(QStringLiteral("quantidadeCaixas"), textoComPonto(n, "quantidadeCaixas"));
    o.Add(QStringLiteral("observacoes"), kNulo);
    o.Add(QStringLiteral("numeroOrdem"), kNulo);
    o.Add(QStringLiteral("ordemEspecial"), QJsonValue(false));
    if (!n.FieldByName(QStringLiteral("numeroCte")).IsNull()) {
        o.Add(QStringLiteral("numeroCte"), txt(n, "numeroCte"));
        o.Add(QStringLiteral("dataEmissaoCte"), dataHora(n, "dataEmissaoCte"));
        o.Add(QStringLiteral("valorCte"), textoComPonto(n, "valorCte"));
    }
    o.Add(QStringLiteral("remetenteId"), txt(n, "remetendeId"));
    o.Add(QStringLiteral("quantidadeEstimadaItens"), textoComPonto(n, "quantidadeEstimadaItens"));
    for (const char* m : {"gerenteId", "supervisorId", "vendedorId"})
        o.Add(QString::fromLatin1(m), QJsonValue(0));
    o.Add(QStringLiteral("numeroPedido"), txt(n, "numeroPedido"));
    const Troca t = troca(kNota, AIdAPI, ARecurso, "POST", [&](const QString& r) {
        return ComValores(r, {{QStringLiteral(":id_viagem_monitoramento"), viagem},
                              {QStringLiteral(":id_entrega_monitoramento"), entrega}});
    }, o.Texto());
    if (!t.enviada)
        return false;
    if (!t.aceita)
        return naoAceita(kNota, t);
    f_.vStatusCode = t.status;
    grava("UPDATE torka_nfe.nota_fiscal SET id_integracao_monitoramento = :id WHERE id_nota_fiscal = :chave",
          CampoJsonTexto(t.texto, QStringLiteral("data")), vSequencialNota);
    f_.exibirLog(QStringLiteral("Nota Fiscal enviada com sucesso"), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, FloatToStr(vSequencialNota), t.corpo, t.texto,
        QStringLiteral("Confirmação de Envio de Nota Fiscal Concluído"));
    // The invoice's items follow at once, under the invoice's new id.
    posicionaNota(vSequencialNota);
    abreItensNota(vSequencialNota);
    f_.exibirLog(QStringLiteral("Enviando Itens da Nota Fiscal"), Qt::black);
    enviaItensPendentes(AIdAPI);
    return true;
}

bool RavexRest::enviaItensPendentes(double AIdAPI)
{
    for (Q_ItensNotasFiscais.First(); !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next()) {
        const QString item = CampoRavex(Q_ItensNotasFiscais, "id_item_nota");
        if (Q_ItensNotasFiscais.FieldByName(QStringLiteral("id_integracao_monitoramento")).IsNull()) {
            vSequencialItemNota = Q_ItensNotasFiscais.FieldByName(QStringLiteral("id_item_nota")).AsFloat();
            f_.exibirLog(QStringLiteral("Item Nota Fiscal: ") + item, Qt::black);
            if (!enviarItensNotasFiscais(AIdAPI, QStringLiteral("enviarItensNotasFiscais")))
                return false;
        } else {
            f_.exibirLog(QStringLiteral("Item Nota Fiscal: ") + item + QStringLiteral(" já está integrado com Ravex"), Qt::blue);
        }
    }
    return true;
}

bool RavexRest::enviarItensNotasFiscais(double AIdAPI, const QString& ARecurso)
{
    db::Query& i = Q_ItensNotasFiscais;
    const QString viagem = CampoRavex(Q_NotasFiscais, "id_viagem_monitoramento"), entrega = CampoRavex(Q_NotasFiscais, "numeroPedido"),
                  nota = CampoRavex(Q_NotasFiscais, "id_monitoramento_nota");
    const QJsonValue linha(QString::number(i.RecNo()));
    json::ObjetoJson o;
    o.Add(QStringLiteral("sequencia"), linha);
    o.Add(QStringLiteral("referenciaItem"), txt(i, "referenciaitem"));
    o.Add(QStringLiteral("descricaoItem"), txt(i, "descricaoitem"));
    o.Add(QStringLiteral("unidade"), txt(i, "unidade"));
    o.Add(QStringLiteral("valorUnitario"), textoComPonto(i, "valorunitario"));
    o.Add(QStringLiteral("quantidade"), textoComPonto(i, "quantidade"));
    o.Add(QStringLiteral("pesoBruto"), textoComPonto(i, "pesobruto"));
    o.Add(QStringLiteral("pesoLiquido"), textoComPonto(i, "pesoliquido"));
    o.Add(QStringLiteral("prioridade"), linha);
    o.Add(QStringLiteral("validoAte"), kNulo);
    o.Add(QStringLiteral("dataFabricacao"), kNulo);
    o.Add(QStringLiteral("produtoId"), txt(i, "produtoId"));
    const Troca t = troca(kItemNota, AIdAPI, ARecurso, "POST", [&](const QString& r) {
        return ComValores(r, {{QStringLiteral(":id_viagem_monitoramento"), viagem},
                              {QStringLiteral(":id_entrega_monitoramento"), entrega},
                              {QStringLiteral(":id_integracao_monitoramento_nota"), nota}});
    }, o.Texto());
    if (!t.enviada)
        return false;
    if (!t.aceita)
        return naoAceita(kItemNota, t);
    f_.vStatusCode = t.status;
    grava("UPDATE torka_nfe.item_nota SET id_integracao_monitoramento = :id WHERE id_item_nota = :chave",
          CampoJsonTexto(t.texto, QStringLiteral("data")), vSequencialItemNota);
    f_.exibirLog(QStringLiteral("Itens da Nota Fiscal enviado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, FloatToStr(vSequencialItemNota), t.corpo, t.texto,
        QStringLiteral("Envio Itens da Nota Fiscal Concluído"));
    return true;
}

bool RavexRest::cancelarViagemFaturada(double AIdAPI, const QString& ARecurso)
{
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    const QString viagem = CampoRavex(Q_ViagemFaturada, "id_monitoramento");
    json::ObjetoJson o;
    o.Add(QStringLiteral("motivoId"), QJsonValue(20020));
    const Troca t = troca(kCancelaViagem, AIdAPI, ARecurso, "PUT", [&viagem](const QString& r) {
        return ComValores(r, {{QStringLiteral(":id_viagem_monitoramento"), viagem}});
    }, o.Texto());
    if (!t.enviada)
        return false;
    if (!t.aceita) {
        if (CampoJsonTexto(t.texto, QStringLiteral("success")) == u"false")
            f_.exibirLog(SemCredenciais(t.texto, f_.segredos()), Qt::red);
        return true;
    }
    f_.vStatusCode = t.status;
    // Every id of the trip goes at once: a run stopped half-way leaves them all or none.
    emTransacao([&] {
        grava("UPDATE torka_ven.romaneio SET id_viagem_monitoramento = :id WHERE sequencial_romaneio = :chave", QString(),
              f_.vSequencialRomaneio);
        openQuerys(QStringLiteral("MonitoramentoRavex"));
        std::vector<double> pedidos, notas;
        for (Q_Entregas.First(); !Q_Entregas.Eof(); Q_Entregas.Next())
            pedidos.push_back(Q_Entregas.FieldByName(QStringLiteral("sequencial_pedido")).AsFloat());
        for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next())
            notas.push_back(Q_NotasFiscais.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat());
        for (double pedido : pedidos) {
            f_.vSequencialPedido = pedido;
            grava("UPDATE torka_ven.pedido SET id_entrega_monitoramento = :id WHERE sequencial_pedido = :chave", QString(), pedido);
        }
        for (double nota : notas) {
            vSequencialNota = nota;
            grava("UPDATE torka_nfe.nota_fiscal SET id_integracao_monitoramento = :id WHERE id_nota_fiscal = :chave", QString(), nota);
            abreItensNota(nota);
            std::vector<double> itens;
            for (Q_ItensNotasFiscais.First(); !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next())
                itens.push_back(Q_ItensNotasFiscais.FieldByName(QStringLiteral("id_item_nota")).AsFloat());
            for (double item : itens) {
                vSequencialItemNota = item;
                grava("UPDATE torka_nfe.item_nota SET id_integracao_monitoramento = :id WHERE id_item_nota = :chave", QString(), item);
            }
        }
        f_.exibirLog(QStringLiteral("Viagem Faturada cancelada com sucesso"), kVerdeRavex);
        log(ARecurso, AIdAPI, t.status, QString(), t.corpo, t.texto, QStringLiteral("Cancelamento Viagem Faturada Concluído"));
    });
    return true;
}

QString RavexRest::RotaDoRomaneio()
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT id_integracao_ravex FROM torka_ven.romaneio\n"
                                   " WHERE sequencial_romaneio = :romaneio AND (codigo_empresa = :empresa OR :empresa = 0)"));
    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(f_.vSequencialRomaneio);
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(f_.vCodigoEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

bool RavexRest::cancelarRota(double AIdAPI, const QString& ARecurso)
{
    const QString rota = vIdRota;
    const Troca t = troca(kCancelaRota, AIdAPI, ARecurso, "PUT", [&rota](const QString& r) {
        return ComValores(r, {{QStringLiteral(":roteiro_integracao_ravex"), rota}});
    }, "{}");
    if (!t.aceita)
        return naoAceita(kCancelaRota, t);
    f_.vStatusCode = t.status;
    if (cancelarPedido(AIdAPI, QStringLiteral("cancelarPedido")))
        log(ARecurso, AIdAPI, t.status, rota, t.corpo, t.texto, CampoJsonTexto(t.texto, QStringLiteral("data")));
    return true;
}

bool RavexRest::cancelarPedido(double AIdAPI, const QString& ARecurso)
{
    const QString rota = vIdRota;
    const Troca t = troca(kCancelaPedido, AIdAPI, ARecurso, "PUT", [&rota](const QString& r) {
        return ComValores(r, {{QStringLiteral(":roteiro_integracao_ravex"), rota}});
    }, "{}");
    if (!t.aceita)
        return naoAceita(kCancelaPedido, t);
    f_.vStatusCode = t.status;
    f_.exibirLog(QStringLiteral("Roteirização Cancelada com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, rota, t.corpo, t.texto, CampoJsonTexto(t.texto, QStringLiteral("data")));
    return true;
}

} // namespace torka::integrations
