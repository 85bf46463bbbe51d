// The NicePlanet client's foundation: the console's API and resources, the JSON request,
// the log writer, the authentication, the locally stored service ids and the monitoring.
#include "integrations/livestock/U_NicePlanetAPI.h"
#include "integrations/livestock/JsonNicePlanet.h"

#include "integrations/console/ConsoleIntegracao.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QJsonDocument>

namespace torka::integrations {

using namespace niceplanet;

namespace {

const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");

QString descricao(const QString& codigo, const char* const (&textos)[4])
{
    bool ok = false;
    const int n = codigo.toInt(&ok);
    return ok && n >= 0 && n <= 3 && codigo.trimmed() == QString::number(n) ? QString::fromUtf8(textos[n]) : QString();
}

std::optional<DateTime> dataServico(const QString& texto)
{
    const QString data = FormataDataServico(texto);
    if (data.trimmed().isEmpty())
        return std::nullopt;
    try {
        return StrToDateTime(data);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const char* metodoTexto(tMetodo m)
{
    switch (m) {
    case tMetodo::POST:
        return "POST";
    case tMetodo::PUT:
        return "PUT";
    default:
        return "GET";
    }
}

} // namespace

QString DescricaoSolicitacao(const QString& codigo)
{
    static const char* const textos[4] = {"Em Aberto", "Em Análise", "Respondida", "Dados Insuficientes"};
    return descricao(codigo, textos);
}

QString DescricaoMonitoramento(const QString& codigo)
{
    static const char* const textos[4] = {"Em Aberto", "Liberado", "Alerta", "Bloqueado"};
    return descricao(codigo, textos);
}

QString FormataDataServico(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    return texto.mid(8, 2) + u'/' + texto.mid(5, 2) + u'/' + texto.mid(0, 4) + texto.mid(10, 9);
}

QString AteUltimaChave(const QString& texto)
{
    const qsizetype fim = texto.lastIndexOf(u'}');
    return fim < 0 ? QString() : texto.left(fim + 1);
}

QString JsonErro(const QString& texto) { return ObjetoJson({{"Erro", texto}}); }

tNicePlanetAPI::tNicePlanetAPI(db::Database& dataBase) : transporte(net::Send), FDataBase(dataBase)
{
    CarregaApi(0);
}

tNicePlanetAPI::~tNicePlanetAPI() = default;

void tNicePlanetAPI::CarregaApi(double idApi)
{
    db::Query q(FDataBase.DatabaseName());
    q.SQL().SetText(QStringLiteral(" SELECT i.url host, SUBSTR(i.url,INSTR(i.url,':',1,2)+1,LENGTH(i.url)) porta,\n"
                                   " i.usuario, i.id_integracao_api, i.dominio FROM torka_mat.integracao_api i\n") +
                    (idApi != 0 ? QStringLiteral(" WHERE i.id_integracao_api = :id_integracao_api")
                                : QStringLiteral("  WHERE nome = 'SMGEO' ")));
    if (idApi != 0)
        q.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(idApi);
    q.Open();
    if (q.IsEmpty())
        return;
    FHost = q.FieldByName(QStringLiteral("HOST")).AsString();
    FPorta = q.FieldByName(QStringLiteral("PORTA")).AsString();
    FUsuario = q.FieldByName(QStringLiteral("USUARIO")).AsString();
    FSenha = db::LeSegredo(QStringLiteral("TORKA_MAT.INTEGRACAO_API"), QStringLiteral("SENHA"),
                           q.FieldByName(QStringLiteral("ID_INTEGRACAO_API")).AsFloat(), FDataBase.DatabaseName());
    FDominio = q.FieldByName(QStringLiteral("DOMINIO")).AsString();
}

bool tNicePlanetAPI::BuscaRecurso(const QString& nome)
{
    // The API of the purchase parameters, or the principal API it names.
    db::Query q(FDataBase.DatabaseName());
    q.SQL().SetText(QStringLiteral(
        "SELECT r.id_integracao_recurso, r.id_integracao_api, r.nome_recurso, r.stored_procedure\n"
        "FROM torka_mat.integracao_recurso r\n"
        "WHERE r.id_integracao_api = (SELECT NVL(a.id_integracao_api_principal, a.id_integracao_api)\n"
        "  FROM torka_mat.integracao_api a WHERE a.id_integracao_api =\n"
        "  (SELECT MIN(p.niceplanet_id_api) FROM torka_pec.parametro_ordem_compra_gado p))\n"
        "AND UPPER(TRIM(r.nome_recurso)) = UPPER(TRIM(:nome))"));
    q.ParamByName(QStringLiteral("nome")).SetAsString(nome);
    q.Open();
    if (!q.IsEmpty()) {
        CarregaApi(q.FieldByName(QStringLiteral("ID_INTEGRACAO_API")).AsFloat());
        FServicoIdRecurso = static_cast<int>(q.FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).AsFloat());
        FServico = q.FieldByName(QStringLiteral("STORED_PROCEDURE")).AsString();
        FServicoHost = JuntaEndereco(FHost, FServico);
        return true;
    }
    FServico.clear();
    db::Query smgeo(FDataBase.DatabaseName());
    smgeo.SQL().SetText(QStringLiteral("SELECT 1 FROM torka_mat.integracao_api WHERE UPPER(nome) = 'SMGEO'"));
    smgeo.Open();
    if (!smgeo.IsEmpty())
        throw Exception(QStringLiteral("Recurso ") + nome + QStringLiteral(" não parametrizado na ValderonAPI! Por farvor verifique"));
    return false;
}

QString tNicePlanetAPI::SemSegredos(const QString& texto, const QString& token) const
{
    QStringList segredos{FSenha};
    if (!token.isEmpty())
        segredos << token;
    return SemCredenciais(texto, segredos);
}

void tNicePlanetAPI::GravaLog(const QString& chave, const QString& identificador, const TResultado& r, double idRecurso)
{
    db::Query q(FDataBase.DatabaseName());
    q.SQL().SetText(QStringLiteral(
        "begin\n"
        "  torka_mat.pkg_integracao_log.inserir_log(:p_id_integracao_recurso, :p_identificador, :p_chave,\n"
        "    :p_situacao, :p_jsonenvio, :p_jsonretorno, :p_mensagemretorno, :p_resolve_pendencia,\n"
        "    :p_id_valderonapi_contingencia);\n"
        "end;"));
    q.ParamByName(QStringLiteral("p_id_integracao_recurso")).SetAsFloat(idRecurso);
    q.ParamByName(QStringLiteral("p_identificador")).SetAsString(identificador);
    q.ParamByName(QStringLiteral("p_chave")).SetAsString(chave);
    q.ParamByName(QStringLiteral("p_situacao")).SetAsString(r.situacaoIntegracao);
    q.ParamByName(QStringLiteral("p_jsonenvio")).SetAsString(r.jsonEnvio);
    q.ParamByName(QStringLiteral("p_jsonretorno")).SetAsString(r.jsonRetorno);
    q.ParamByName(QStringLiteral("p_mensagemretorno")).SetAsString(r.mensagemRetorno);
    q.ParamByName(QStringLiteral("p_resolve_pendencia")).SetAsFloat(0);
    q.ParamByName(QStringLiteral("p_id_valderonapi_contingencia")).SetAsFloat(0);
    q.ExecSQL();
}

QString tNicePlanetAPI::RequisicaoJson(const QString& url, const QString& corpo, tMetodo metodo, const QString& token)
{
    net::HttpRequest req;
    req.method = metodoTexto(metodo);
    req.url = url;
    req.contentType = "application/json";
    if (!token.isEmpty())
        req.headers.append({QByteArrayLiteral("X-Token"), token.toUtf8()});
    if (metodo != tMetodo::GET)
        req.body = corpo.toUtf8();
    try {
        VerificaCredenciaisHttps(req.url, QStringLiteral("NicePlanet"));
        const net::HttpResponse resposta = transporte(req);
        if (!resposta.IsSuccess())
            return ObjetoJson({{"status", QStringLiteral("error")},
                               {"message", QStringLiteral("HTTP %1").arg(resposta.status)}});
        return QString::fromUtf8(resposta.body);
    } catch (const std::exception& e) {
        const QString texto = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).Message()
                                                                 : QString::fromUtf8(e.what());
        return ObjetoJson({{"status", QStringLiteral("error")}, {"message", texto}});
    }
}

void tNicePlanetAPI::mostra(bool exibir, const QString& texto, bool falha) const
{
    if (exibir)
        ui::MessageDlg(texto, falha ? ui::MsgDlgType::Warning : ui::MsgDlgType::Information, ui::mbOK);
}

TAutenticacao tNicePlanetAPI::autenticacao(const QString& chave, const QString& prefixo)
{
    BuscaRecurso(QStringLiteral("autenticacao"));
    TAutenticacao a;
    const QString corpo = ObjetoJson({{"email", FUsuario}, {"senha", FSenha}, {"dominio", FDominio}});
    const QString resposta = RequisicaoJson(FServicoHost, corpo, tMetodo::POST, QString());
    const auto objeto = ComoObjeto(resposta);
    if (!objeto)
        throw Exception(QStringLiteral("Autenticação NicePlanet: a resposta do serviço não é um objeto JSON."));
    a.jsonEnviado = corpo;
    a.jsonRetorno = QString::fromUtf8(QJsonDocument(*objeto).toJson(QJsonDocument::Compact));
    TResultado log;
    const QString token = Texto(*objeto, "X-Token");
    if (!token.isEmpty()) {
        a.status = QStringLiteral("Autenticado");
        a.token = token;
        log.situacaoIntegracao = QStringLiteral("Executada");
    } else {
        a.smessage = Texto(*objeto, "message");
        // An answer without the token and without a message of its own still tells why.
        if (a.smessage.isEmpty())
            a.smessage = QStringLiteral("Autenticação NicePlanet: a resposta do serviço não traz o token.");
        log.situacaoIntegracao = QStringLiteral("Falha na Execução");
        log.mensagemRetorno = a.smessage;
    }
    log.jsonEnvio = SemSegredos(a.jsonEnviado, token);
    log.jsonRetorno = SemSegredos(a.jsonRetorno, token);
    GravaLog(prefixo + u' ' + chave, prefixo + QStringLiteral(" - ") + chave, log, FServicoIdRecurso);
    return a;
}

TPecuarista tNicePlanetAPI::listarPecuaristaOffline(const QString& id_ordem_compra_gado, const QString& id_propriedade_rural)
{
    db::Query q(FDataBase.DatabaseName());
    q.SQL().SetText(QStringLiteral(" SELECT P.ID_INTEGRACAO FROM TORKA_PEC.PECUARISTA P, TORKA_PEC.ORDEM_COMPRA_GADO O\n"
                                   " WHERE P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                                   " AND P.ID_INTEGRACAO IS NOT NULL\n"
                                   "  UNION ALL \n"
                                   " SELECT P.ID_INTEGRACAO FROM TORKA_PEC.PECUARISTA P, TORKA_PEC.PROPRIEDADE_RURAL PR\n"
                                   " WHERE P.ID_ENTIDADE = PR.ID_ENTIDADE AND PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                                   " AND P.ID_INTEGRACAO IS NOT NULL"));
    q.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(StrToFloat(id_ordem_compra_gado));
    q.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetAsFloat(StrToFloat(id_propriedade_rural));
    q.Open();
    TPecuarista p;
    if (q.IsEmpty())
        p.status = QStringLiteral("Pecuarista não encontrado para este domínio!");
    else
        p.idPecuarista = q.Fields(0).AsString();
    return p;
}

TPropriedade tNicePlanetAPI::listarPropriedadeOffline(const QString& id_ordem_compra_gado, const QString& id_propriedade_rural)
{
    db::Query q(FDataBase.DatabaseName());
    q.SQL().SetText(QStringLiteral(" SELECT PR.CODIGO_FAZENDA_INTEGRACAO ID_INTEGRACAO, PR.ID_INTEGRACAO_VINCULO\n"
                                   " FROM TORKA_PEC.ORDEM_COMPRA_GADO O, TORKA_PEC.PROPRIEDADE_RURAL PR\n"
                                   " WHERE PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                                   " AND PR.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL\n"
                                   "  UNION ALL \n"
                                   " SELECT PR.CODIGO_FAZENDA_INTEGRACAO ID_INTEGRACAO, PR.ID_INTEGRACAO_VINCULO\n"
                                   " FROM TORKA_PEC.PROPRIEDADE_RURAL PR WHERE PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                                   " AND PR.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL"));
    q.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(StrToFloat(id_ordem_compra_gado));
    q.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetAsFloat(StrToFloat(id_propriedade_rural));
    q.Open();
    TPropriedade p;
    if (q.IsEmpty()) {
        p.status = QStringLiteral("Propriedade Rural não encontrado para este domínio!");
    } else {
        p.idPropriedade = q.FieldByName(QStringLiteral("ID_INTEGRACAO")).AsString();
        p.idVinculo = q.FieldByName(QStringLiteral("ID_INTEGRACAO_VINCULO")).AsString();
    }
    p.pecuarista = listarPecuaristaOffline(id_ordem_compra_gado, id_propriedade_rural);
    return p;
}

TMonitoramento tNicePlanetAPI::obterMonitoramento(const QString& car, const QString& unidade_origem,
                                                  const QString& id_ordem_compra_gado, const QString& idSolicitacao,
                                                  bool exibirMensagem, const QString& prioridade,
                                                  const QString& observacao, const QString& id_propriedade_rural)
{
    TMonitoramento m;
    TResultado log;
    const QString identificador = QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado;
    const QString pedidoConsulta = QStringLiteral("idSolicitacao: ") + idSolicitacao;
    try {
        if (car.isEmpty()) {
            m.status_servico = QStringLiteral("Monitoramento Propriedade Rural - CAR não Informado");
            throw Exception(m.status_servico);
        }
        const TAutenticacao a = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (a.token.isEmpty()) {
            log.jsonEnvio = SemSegredos(a.jsonEnviado, QString());
            log.jsonRetorno = SemSegredos(a.jsonRetorno, QString());
            m.status_servico = a.smessage;
            throw Exception(a.smessage);
        }
        QString resposta;
        if (idSolicitacao.isEmpty()) {
            const TPropriedade p = listarPropriedadeOffline(id_ordem_compra_gado, id_propriedade_rural);
            if (p.idPropriedade.isEmpty()) {
                m.status_servico = p.status;
                throw Exception(p.status);
            }
            if (p.pecuarista.idPecuarista.isEmpty()) {
                m.status_servico = QStringLiteral("Vínculo não localizado para a propriedade CAR ") + car;
                throw Exception(m.status_servico);
            }
            BuscaRecurso(QStringLiteral("solicitacao"));
            const QString corpo = ObjetoJson({{"pecuarista", p.pecuarista.idPecuarista},
                                              {"propriedade", p.idPropriedade},
                                              {"unidade_origem", unidade_origem},
                                              {"prioridade", prioridade},
                                              {"observacoes", observacao}});
            log.jsonEnvio = corpo;
            resposta = RequisicaoJson(FServicoHost, corpo, tMetodo::POST, a.token);
            log.jsonRetorno = resposta;
            const auto o = ComoObjeto(resposta);
            if (!o)
                throw Exception(QStringLiteral("A resposta da solicitação de monitoramento não é um objeto JSON."));
            // The service's refusal ("error") and this client's own transport failure ("status": "error").
            if (Verdadeiro(*o, "error") || Texto(*o, "status") == QLatin1String("error")) {
                m.smessage = Texto(*o, "message");
                throw Exception(m.smessage);
            }
            m.status_solicitacao = Texto(*o, "status_solicitacao");
            m.idSolicitacao = TextoInteiro(*o, "insert_id");
            m.data_solicitacao = dataServico(Texto(*o, "data_solicitacao"));
            m.data_conclusao = dataServico(Texto(*o, "data_conclusao"));
            m.status_servico = Texto(*o, "status");
        } else {
            BuscaRecurso(QStringLiteral("solicitacao_consulta"));
            resposta = RequisicaoJson(JuntaEndereco(FServicoHost, idSolicitacao), QString(), tMetodo::GET, a.token);
            const auto lista = ComoLista(resposta);
            if (!lista || lista->isEmpty() || !lista->first().isObject()) {
                const auto falha = ComoObjeto(resposta);
                throw Exception(falha ? Texto(*falha, "message")
                                      : QStringLiteral("A consulta da solicitação não devolveu uma lista JSON."));
            }
            const QJsonObject pedido = lista->first().toObject();
            m.status_servico = Texto(pedido, "status");
            m.status_solicitacao = Texto(pedido, "status_solicitacao");
            m.parecer = Texto(pedido, "parecer");
            m.data_conclusao = dataServico(Texto(pedido, "data_conclusao"));
            m.idSolicitacao = idSolicitacao;
            if (FServicoIdRecurso != 0) {
                TResultado consulta;
                consulta.jsonEnvio = pedidoConsulta;
                consulta.jsonRetorno = resposta;
                consulta.situacaoIntegracao = QStringLiteral("Executada");
                consulta.mensagemRetorno = kSucesso;
                GravaLog(pedidoConsulta, identificador, consulta, FServicoIdRecurso);
            }
            BuscaRecurso(QStringLiteral("monitoramento"));
            resposta = RequisicaoJson(JuntaEndereco(FServicoHost, idSolicitacao), QString(), tMetodo::GET, a.token);
            const auto itens = ComoLista(resposta);
            if (!itens)
                throw Exception(QStringLiteral("A consulta do monitoramento não devolveu uma lista JSON."));
            if (itens->isEmpty()) {
                m.status_monitoramento = QStringLiteral("0");
                log.jsonEnvio = pedidoConsulta;
                log.jsonRetorno = resposta;
                throw Exception(m.status_solicitacao == QLatin1String("3") && !m.parecer.isEmpty()
                                    ? m.parecer
                                    : QStringLiteral("Monitoramento não localizado!"));
            }
            const QJsonObject item = itens->first().toObject();
            m.status_monitoramento = Texto(item, "situacao");
            m.monitoramento = Texto(item, "id");
            m.bioma = Texto(item, "biomas");
            m.latitude = Texto(item, "latitude");
            m.longitude = Texto(item, "longitude");
            m.coordenadas_alteradas = Texto(item, "coordenadas_alteradas");
            m.tipo_monitoramento = Texto(item, "tipo_monitoramento");
            m.data_monitoramento = dataServico(Texto(item, "data_monitoramento"));
            m.analista = Texto(item, "analista");
            m.anotacoes = Texto(item, "anotacoes");
            m.status = Texto(item, "status");
            m.latitudeDecimal = Texto(item, "latitudeDecimal");
            m.longitudeDecimal = Texto(item, "longitudeDecimal");
            m.id_smba = Texto(item, "id_smba");
            m.nao_teve_comercializacao = Texto(item, "nao_teve_comercializacao");
            m.data_cadastro_partida = dataServico(Texto(item, "data_cadastro_partida"));
            m.user_alteracao_partida = Texto(item, "user_alteracao_partida");
            m.blockChainHash = Texto(item, "blockChainHash");
            m.analise_cartografica_complemento = Texto(item, "analise_cartografica_complemento");
            m.analise_cartografica_parecer = Texto(item, "analise_cartografica_parecer");
            m.pdf = Texto(item, "PDF").remove(u'\\');
            if (item.contains(QLatin1String("parecer")))
                m.parecer = Texto(item, "parecer");
            m.status_monitoramento_descricao = DescricaoMonitoramento(m.status_monitoramento);
            log.jsonEnvio = pedidoConsulta;
        }
        if (m.status_solicitacao.isEmpty())
            m.status_solicitacao = QStringLiteral("0");
        m.status_solicitacao_descricao = DescricaoSolicitacao(m.status_solicitacao);
        log.jsonRetorno = resposta;
        log.situacaoIntegracao = QStringLiteral("Executada");
        log.mensagemRetorno = kSucesso;
        mostra(exibirMensagem, kSucesso, false);
    } catch (const std::exception& e) {
        const QString texto = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).Message()
                                                                 : QString::fromUtf8(e.what());
        m.status_servico = texto;
        log.situacaoIntegracao = QStringLiteral("Falha");
        log.mensagemRetorno = texto;
        m.status_monitoramento = QStringLiteral("0");
        m.smessage = texto;
        if (idSolicitacao.isEmpty())
            m.status_solicitacao = QStringLiteral("3");
        mostra(exibirMensagem, texto, true);
    }
    if (FServicoIdRecurso != 0)
        GravaLog(m.idSolicitacao.isEmpty() ? QStringLiteral("OC ") + id_ordem_compra_gado
                                           : QStringLiteral("idSolicitacao: ") + m.idSolicitacao,
                 identificador, log, FServicoIdRecurso);
    return m;
}

} // namespace torka::integrations
