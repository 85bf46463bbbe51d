// Ravex master data: client types (reference groups), clients (reference points), the
// Ravex state and city of an order's address, products, vehicle types and vehicles, and
// the carrier that owns a vehicle. Each id Ravex gives is kept on its own row, through a
// bound parameter; a row that carries one is not sent again by the chains.
#include "integrations/ravex/RavexRest.h"

#include "integrations/trip_monitoring/CamposJson.h"
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"
#include "platform/values/JsonOrdenado.h"

namespace torka::integrations {

namespace {

using F = FalhaRavex;

const OperacaoRavex kGrupo{"Enviando Tipo de Cliente...", "enviarGrupoReferencia", "Envio de Grupo de Referência Pendente",
                           "Atenção! Falha no Envio do Grupo de Referência - ", kVerifiqueRavex, F::Abort, F::Abort, F::Abort, nullptr};
const OperacaoRavex kPonto{"Enviando Ponto de Referencia...", "enviarPontoReferencia", "Envio de Ponto de Referência Pendente",
                           "Atenção! Falha no Envio do Ponto de Referência - ", kVerifiqueRavex, F::Abort, F::Abort, F::Abort, nullptr};
const OperacaoRavex kAlteraPonto{"Alterando Ponto de Referência...", "AlterarPontoReferencia", nullptr,
                                 "Atenção! Falha na Alteração do Ponto de Referência - ", "", F::Abort, F::Abort, F::Abort, nullptr};
const OperacaoRavex kEstado{"Buscando Estado...", "ObterEstado", "Localiza ObterEstado Pendente", "Atenção! Falha no ObterEstado - ",
                            kVerifiqueRavex, F::Erro, F::Continua, F::Erro, "Estado não encontrada"};
const OperacaoRavex kCidade{"Buscando Cidade...", "obterCidade", "Localiza ObterCidade Pendente", "Atenção! Falha no ObterCidade - ",
                            kVerifiqueRavex, F::Erro, F::Continua, F::Erro, "Cidade não encontrada"};
const OperacaoRavex kProduto{nullptr, "enviarProdutos", "Envio de Produto Pendente", "Atenção! Falha no Envio do Produto - ",
                             kVerifiqueRavex, F::Abort, F::Falso, F::Falso, nullptr};
const OperacaoRavex kTipoVeiculo{"Enviando Tipo Veículo...", "enviarTipoVeiculo", "Envio de Tipo Veículo Pendente",
                                 "Atenção! Falha no Envio do Tipo Veículo - ", kVerifiqueRavex, F::Abort, F::Abort, F::Abort, nullptr};
const OperacaoRavex kTransportadora{"Localizando Transportadora...", "localizarTransportadora", "Consulta de Transportadora Pendente",
                                    "Atenção! Falha na Consulta da Transportadora - ", kVerifiqueRavex, F::Abort, F::Continua, F::Abort,
                                    nullptr};
const OperacaoRavex kVeiculo{"Enviando Veículo", "enviarVeiculo", "Envio de Veículo Pendente", "Atenção! Falha no Envio do Veículo - ",
                             kVerifiqueRavex, F::Abort, F::Abort, F::Abort, nullptr};
const OperacaoRavex kAlteraVeiculo{"Enviando Atualização Veículo...", "alterarVeiculo", "Atualização de Veículo Pendente",
                                   "Atenção! Falha na Atualização do Veículo - ", kVerifiqueRavex, F::Abort, F::Abort, F::Abort, nullptr};

QJsonValue textoJson(const QString& t) { return QJsonValue(t); }

} // namespace

QString RavexRest::descricaoTipoCliente()
{
    return Roteirizacao.descricaoTipoCliente ? *Roteirizacao.descricaoTipoCliente : texto(Q_Pedido, "descricao_tipo_cliente");
}

bool RavexRest::enviarGrupoReferencia(double AIdAPI, const QString& ARecurso)
{
    json::ObjetoJson o;
    o.Add(QStringLiteral("nome"), textoJson(descricaoTipoCliente()));
    const Troca t = troca(kGrupo, AIdAPI, ARecurso, "POST", EnderecoDoRecurso, o.Texto());
    if (!t.enviada)
        return false;
    if (!t.aceita)
        return naoAceita(kGrupo, t);
    f_.vStatusCode = t.status;
    const QString id = CampoJsonTexto(t.texto, QStringLiteral("data"));
    grava("UPDATE torka_fin.tipo_cliente SET id_integracao_ravex = :id WHERE sequencial_tipo_cliente = :chave", id,
          vSequencialTipoCliente);
    f_.exibirLog(QStringLiteral("Tipo de Cliente enviado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, id, t.corpo, t.texto, QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído"));
    return true;
}

namespace {

// The reference point's members from the order row (the e-mail twice: as e-mail and as contact).
json::ObjetoJson pontoReferencia(db::Query& q)
{
    auto c = [&q](const char* nome) { return QJsonValue(q.FieldByName(QString::fromLatin1(nome)).AsString()); };
    json::ObjetoJson o;
    o.Add(QStringLiteral("codigo"), c("codigo_cliente"));
    o.Add(QStringLiteral("tipoPessoa"), QJsonValue(QStringLiteral("F")));
    o.Add(QStringLiteral("cnPjCpf"), c("cgc"));
    o.Add(QStringLiteral("numeroIdentificacao"), c("inscricao_estadual"));
    o.Add(QStringLiteral("nome"), c("razao_social"));
    o.Add(QStringLiteral("telefone"), c("telefone"));
    o.Add(QStringLiteral("email"), c("e_mail"));
    o.Add(QStringLiteral("contato"), c("e_mail"));
    o.Add(QStringLiteral("endereco"), c("endereco"));
    o.Add(QStringLiteral("complemento"), QJsonValue(QString()));
    o.Add(QStringLiteral("bairro"), c("bairro"));
    o.Add(QStringLiteral("cep"), c("cep"));
    o.Add(QStringLiteral("latitude"), c("latitude"));
    o.Add(QStringLiteral("longitude"), c("longitude"));
    o.Add(QStringLiteral("grupoReferenciaId"), c("grupoReferenciaId"));
    return o;
}

} // namespace

bool RavexRest::enviarPontoReferencia(double AIdAPI, const QString& ARecurso)
{
    if (Q_Pedido.FieldByName(QStringLiteral("id_cidade_ravex")).IsNull()) {
        f_.exibirLog(QString::fromUtf8(kPonto.primeiraLinha), Qt::black);
        f_.vStatusCode = 999;
        f_.vRecurso = QString::fromUtf8(kPonto.nomeReportado);
        f_.vJsonEnvio.clear();
        f_.vIdentificador = QString::fromUtf8(kPonto.pendente);
        f_.exibirLog(QStringLiteral("cidadeId não encontrada, verifique se a cidade informada do cliente possui cadastro na "
                                    "plataforma Ravex e envie novamente."),
                     Qt::red);
        Abort();
    }
    json::ObjetoJson o = pontoReferencia(Q_Pedido);
    o.Add(QStringLiteral("cidadeId"), textoJson(texto(Q_Pedido, "id_cidade_ravex")));
    const Troca t = troca(kPonto, AIdAPI, ARecurso, "POST", EnderecoDoRecurso, o.Texto());
    if (!t.aceita)
        return naoAceita(kPonto, t);
    f_.vStatusCode = t.status;
    const QString id = CampoJsonTexto(t.texto, QStringLiteral("data"));
    grava("UPDATE torka_fin.cliente SET id_integracao_ravex = :id WHERE codigo_cliente = :chave", id, vCodigoCliente);
    f_.exibirLog(QStringLiteral("Ponto de Referência enviado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, id, t.corpo, t.texto, QStringLiteral("Envio de Ponto de Referência Concluído"));
    return true;
}

bool RavexRest::alterarPontoReferencia(double AIdAPI, const QString& ARecurso)
{
    const QString ponto = texto(Q_Pedido, "pontoReferenciaId");
    const Troca t = troca(kAlteraPonto, AIdAPI, ARecurso, "PUT",
                          [&ponto](const QString& r) { return r + ValorDeCaminho(ponto); }, pontoReferencia(Q_Pedido).Texto());
    if (!t.aceita)
        return naoAceita(kAlteraPonto, t);
    f_.vStatusCode = t.status;
    const QString id = CampoJsonTexto(t.texto, QStringLiteral("id"));
    grava("UPDATE torka_fin.cliente SET id_integracao_ravex = :id WHERE codigo_cliente = :chave", id, vCodigoCliente);
    f_.exibirLog(QStringLiteral("Ponto de Referência alterado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, id, t.corpo, t.texto, QStringLiteral("Update de Ponto de Referência Concluído"));
    return true;
}

namespace {

// The state or city id goes to the delivery place when the order's address is the place's.
void gravaEndereco(db::Query& pedido, const char* coluna, const QString& id)
{
    const bool local = pedido.FieldByName(QStringLiteral("identificaUF")).AsString() == u"localEntrega" &&
                       !pedido.FieldByName(QStringLiteral("sequencial_local_entrega")).IsNull();
    db::Query q;
    q.SQL().SetText(local ? QStringLiteral("UPDATE torka_fin.local_entrega SET %1 = :id WHERE sequencial_local_entrega = :chave").arg(QLatin1String(coluna))
                          : QStringLiteral("UPDATE torka_fin.cliente SET %1 = :id WHERE codigo_cliente = :chave").arg(QLatin1String(coluna)));
    q.ParamByName(QStringLiteral("id")).SetAsString(id);
    q.ParamByName(QStringLiteral("chave")).SetAsFloat(
        pedido.FieldByName(QString::fromLatin1(local ? "sequencial_local_entrega" : "codigo_cliente")).AsFloat());
    q.ExecSQL();
}

} // namespace

bool RavexRest::ObterEstado(double AIdAPI, const QString& ARecurso)
{
    if (f_.vErro)
        return false;
    const QString uf = texto(Q_Pedido, "uf");
    const Troca t = troca(kEstado, AIdAPI, ARecurso, "GET", [&uf](const QString& r) {
        return ComValores(r, {{QStringLiteral(":sigla"), uf}, {QStringLiteral(":pais"), QStringLiteral("Brasil")}});
    }, "{}");
    if (!t.enviada)
        return false;
    if (!t.aceita)
        return naoAceita(kEstado, t);
    f_.vStatusCode = t.status;
    gravaEndereco(Q_Pedido, "id_uf_ravex", CampoJsonTexto(t.texto, QStringLiteral("id")));
    f_.exibirLog(QStringLiteral("Estado encontrado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, texto(Q_Pedido, "sequencial_pedido"), t.corpo, t.texto, QStringLiteral("ObterEstado"));
    return true;
}

bool RavexRest::ObterCidade(double AIdAPI, const QString& ARecurso)
{
    if (f_.vErro)
        return false;
    // The state as stored now: one found by ObterEstado in this pass is used.
    openQuerys(QStringLiteral("EnviaPedidoRavex"));
    const QString estado = texto(Q_Pedido, "id_uf_ravex"), cidade = texto(Q_Pedido, "cidade");
    const Troca t = troca(kCidade, AIdAPI, ARecurso, "GET", [&](const QString& r) {
        return ComValores(r, {{QStringLiteral(":estadoId"), estado}, {QStringLiteral(":nome"), cidade}});
    }, "{}");
    if (!t.enviada)
        return false;
    if (!t.aceita)
        return naoAceita(kCidade, t);
    f_.vStatusCode = t.status;
    gravaEndereco(Q_Pedido, "id_cidade_ravex", CampoJsonTexto(t.texto, QStringLiteral("id")));
    f_.exibirLog(QStringLiteral("Cidade encontrado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, texto(Q_Pedido, "sequencial_pedido"), t.corpo, t.texto, QStringLiteral("ObterCidade"));
    return true;
}

bool RavexRest::enviarProdutos(double AIdAPI, const QString& ARecurso)
{
    const QString produto = FloatToStr(vSequencialProduto);
    f_.exibirLog(QStringLiteral("Enviando Produto: ") + produto, Qt::black);
    json::ObjetoJson o;
    o.Add(QStringLiteral("codigo"), textoJson(texto(Q_ItemPedido, "codigo_produto")));
    o.Add(QStringLiteral("descricao"), textoJson(texto(Q_ItemPedido, "descricao")));
    o.Add(QStringLiteral("unidade"), textoJson(texto(Q_ItemPedido, "unidade_medida_indea")));
    o.Add(QStringLiteral("pesoLiquido"), textoJson(texto(Q_ItemPedido, "peso_liquido")));
    o.Add(QStringLiteral("pesoBruto"), textoJson(texto(Q_ItemPedido, "peso_bruto")));
    const Troca t = troca(kProduto, AIdAPI, ARecurso, "POST", EnderecoDoRecurso, o.Texto());
    if (!t.enviada)
        return false;
    if (!t.aceita)
        return naoAceita(kProduto, t);
    f_.vStatusCode = t.status;
    grava("UPDATE torka_ven.produto SET id_integracao_ravex = :id WHERE sequencial_produto = :chave",
          CampoJsonTexto(t.texto, QStringLiteral("data")), vSequencialProduto);
    f_.exibirLog(QStringLiteral("Produto: ") + produto + QStringLiteral(" enviado com sucesso!"), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, produto, t.corpo, t.texto, QStringLiteral("Envio de Produto Concluído"));
    return true;
}

bool RavexRest::enviarTipoVeiculo(double AIdAPI, const QString& ARecurso)
{
    json::ObjetoJson o;
    o.Add(QStringLiteral("nome"), textoJson(texto(Q_TipoVeiculo, "nome")));
    o.Add(QStringLiteral("peso"), textoJson(texto(Q_TipoVeiculo, "peso")));
    o.Add(QStringLiteral("cubagem"), textoJson(texto(Q_TipoVeiculo, "cubagem")));
    o.Add(QStringLiteral("tara"), textoJson(texto(Q_TipoVeiculo, "tara")));
    o.Add(QStringLiteral("descricao"), textoJson(QString()));
    o.Add(QStringLiteral("ehCavalo"), QJsonValue(false));
    const Troca t = troca(kTipoVeiculo, AIdAPI, ARecurso, "POST", EnderecoDoRecurso, o.Texto());
    if (!t.aceita)
        return naoAceita(kTipoVeiculo, t);
    f_.vStatusCode = t.status;
    grava("UPDATE torka_fro.tipo_frota SET id_integracao_ravex = :id WHERE id_tipo_frota = :chave",
          CampoJsonTexto(t.texto, QStringLiteral("data")), Q_TipoVeiculo.FieldByName(QStringLiteral("codigo_tipo")).AsFloat());
    f_.exibirLog(QStringLiteral("Tipo Veículo enviado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, texto(Q_TipoVeiculo, "codigo_tipo"), t.corpo, t.texto,
        QStringLiteral("Envio de Tipo Veículo Concluído"));
    return true;
}

bool RavexRest::localizarTransportadora(double AIdAPI, const QString& ARecurso)
{
    const QString documento = texto(Q_TipoVeiculo, "cnpj_cpf");
    const Troca t = troca(kTransportadora, AIdAPI, ARecurso, "GET",
                          [&documento](const QString& r) { return r + ValorDeCaminho(documento); }, "{}");
    if (!t.aceita) {
        vExisteTransportadora = false;
        return true;
    }
    f_.vStatusCode = t.status;
    const QString id = CampoJsonTexto(t.texto, QStringLiteral("id"));
    grava("UPDATE torka_fro.proprietario SET id_integracao_ravex = :id WHERE id_proprietario = :chave", id,
          Q_Veiculo.FieldByName(QStringLiteral("codigo_proprietario")).AsFloat());
    vExisteTransportadora = true;
    f_.exibirLog(QStringLiteral("Atualização Transportadora enviado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, texto(Q_Veiculo, "codigo_proprietario"), t.corpo, t.texto, id);
    return true;
}

namespace {

json::ObjetoJson corpoVeiculo(db::Query& q, bool alteracao)
{
    auto c = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); };
    json::ObjetoJson o;
    if (!alteracao)
        o.Add(QStringLiteral("transportadoraId"), QJsonValue(c("transportadorid")));
    o.Add(QStringLiteral("tipoVeiculoId"), QJsonValue(c("tipoVeiculoId")));
    o.Add(QStringLiteral("frota"), QJsonValue(c("frota")));
    if (!alteracao)
        o.Add(QStringLiteral("placa"), QJsonValue(c("placa")));
    o.Add(QStringLiteral("peso"), QJsonValue(alteracao ? c("peso") : ComPonto(c("peso"))));
    o.Add(QStringLiteral("cubagem"), QJsonValue(c("cubagem")));
    o.Add(QStringLiteral("tara"), QJsonValue(alteracao ? c("tara") : ComPonto(c("tara"))));
    if (!alteracao) {
        o.Add(QStringLiteral("eixos"), QJsonValue(c("tipo_rodado")));
        o.Add(QStringLiteral("spot"), QJsonValue(false));
        o.Add(QStringLiteral("estrangeiro"), QJsonValue(false));
    } else {
        o.Add(QStringLiteral("spot"), QJsonValue(true));
    }
    return o;
}

} // namespace

bool RavexRest::enviarVeiculoRavex(double AIdAPI, const QString& ARecurso)
{
    const Troca t = troca(kVeiculo, AIdAPI, ARecurso, "POST", EnderecoDoRecurso, corpoVeiculo(Q_Veiculo, false).Texto());
    if (!t.aceita)
        return naoAceita(kVeiculo, t);
    f_.vStatusCode = t.status;
    const QString id = CampoJsonTexto(t.texto, QStringLiteral("data"));
    grava("UPDATE torka_fro.equipamento SET id_integracao_ravex = :id WHERE codigo_equipamento = :chave", id,
          Q_Veiculo.FieldByName(QStringLiteral("codigo_equipamento")).AsFloat());
    f_.exibirLog(QStringLiteral("Veículo enviado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, texto(Q_Veiculo, "codigo_equipamento"), t.corpo, t.texto, id);
    return true;
}

bool RavexRest::alterarVeiculoRavex(double AIdAPI, const QString& ARecurso)
{
    // The vehicle is updated under its own Ravex id.
    const QString veiculo = texto(Q_Veiculo, "equipamentoId");
    const Troca t = troca(kAlteraVeiculo, AIdAPI, ARecurso, "PUT",
                          [&veiculo](const QString& r) { return r + ValorDeCaminho(veiculo); },
                          corpoVeiculo(Q_Veiculo, true).Texto());
    if (!t.aceita)
        return naoAceita(kAlteraVeiculo, t);
    f_.vStatusCode = t.status;
    const QString id = CampoJsonTexto(t.texto, QStringLiteral("data"));
    grava("UPDATE torka_fro.equipamento SET id_integracao_ravex = :id WHERE codigo_equipamento = :chave", id,
          Q_Veiculo.FieldByName(QStringLiteral("codigo_equipamento")).AsFloat());
    f_.exibirLog(QStringLiteral("Veículo enviado com sucesso..."), kVerdeRavex);
    log(ARecurso, AIdAPI, t.status, texto(Q_Veiculo, "codigo_equipamento"), t.corpo, t.texto, id);
    return true;
}

} // namespace torka::integrations
