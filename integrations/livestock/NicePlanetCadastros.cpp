// The NicePlanet client's registration and look-up operations: ranchers and properties
// looked up at the service, and the inserts and alterations of ranchers, properties, links,
// NF-e, GTA and document files (the files as a multipart form).
#include "integrations/livestock/U_NicePlanetAPI.h"
#include "integrations/livestock/JsonNicePlanet.h"

#include "integrations/console/ConsoleIntegracao.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace torka::integrations {

using namespace niceplanet;

// How each reply is read: A the rancher, property and link inserts, B the file inserts,
// C the NF-e and GTA inserts, D every alteration.
enum class Leitura { A, B, C, D };

struct OperacaoRegistro {
    const char* prefixo;
    const char* recurso;
    tMetodo metodo;
    bool multipart;
    bool cortaResposta;
    Leitura leitura;
    const char* rotulo;
};

namespace {

const OperacaoRegistro kInserirPecuarista{"PEC", "pecuarista_novo", tMetodo::POST, false, false, Leitura::A, "Pecuarista - "};
const OperacaoRegistro kInserirPropriedade{"PRO", "propriedade_nova", tMetodo::POST, false, false, Leitura::A, "Propriedade - "};
const OperacaoRegistro kInserirVinculo{"VCL", "vinculo_novo", tMetodo::POST, false, false, Leitura::A, "Vinculo - "};
const OperacaoRegistro kInserirNFe{"NFe", "nfe_nova", tMetodo::POST, false, true, Leitura::C, "NFe - "};
const OperacaoRegistro kInserirGTA{"GTA", "gta_nova", tMetodo::POST, false, true, Leitura::C, "GTA - "};
const OperacaoRegistro kInserirArquivoPecuarista{"APC", "pecuarista_files_novo", tMetodo::POST, true, false, Leitura::B,
                                                 "Arquivo Pecuarista - "};
const OperacaoRegistro kInserirArquivoPropriedade{"APR", "propriedade_files_novo", tMetodo::POST, true, false, Leitura::B,
                                                  "Arquivo Propriedade - "};
const OperacaoRegistro kAlterarPecuarista{"PEC", "pecuarista_editar", tMetodo::PUT, false, false, Leitura::D, "Pecuarista - "};
const OperacaoRegistro kAlterarPropriedade{"PRO", "propriedade_editar", tMetodo::PUT, false, false, Leitura::D, "Propriedade - "};
const OperacaoRegistro kAlterarVinculo{"VCL", "vinculo_editar", tMetodo::PUT, false, false, Leitura::D, "Vinculo - "};
const OperacaoRegistro kAlterarNFe{"NFe", "nfe_editar", tMetodo::PUT, false, true, Leitura::D, "NFe - "};
const OperacaoRegistro kAlterarArquivoPecuarista{"APC", "pecuarista_files_editar", tMetodo::PUT, false, false, Leitura::D,
                                                 "Arquivo Pecuarista - "};
const OperacaoRegistro kAlterarArquivoPropriedade{"APR", "propriedade_files_editar", tMetodo::PUT, false, false, Leitura::D,
                                                  "Arquivo Proprietario - "};

QString mensagemDe(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const Exception*>(&e))
        return x->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

QString tNicePlanetAPI::EscolheArquivoParaEnvio(const QString& filtro)
{
    ui::OpenDialog dialogo;
    dialogo.Filter = filtro;
    if (!dialogo.Execute() || dialogo.FileName.trimmed().isEmpty())
        return {};
    const QString caminho = QFileInfo(dialogo.FileName).absoluteFilePath();
    arquivosEscolhidos_.insert(caminho);
    return caminho;
}

QString tNicePlanetAPI::RequisicaoArquivo(const QString& url, const QString& json, const QString& token)
{
    const auto objeto = ComoObjeto(json);
    if (!objeto)
        throw Exception(QStringLiteral("JSON de Envio está vazio."));
    net::HttpRequest req;
    req.method = "POST";
    req.url = url;
    if (!token.isEmpty())
        req.headers.append({QByteArrayLiteral("X-Token"), token.toUtf8()});
    for (auto it = objeto->begin(); it != objeto->end(); ++it)
        if (it.key().toUpper() != QLatin1String("FILE"))
            req.parts.append({it.key().toUtf8(), Texto(*objeto, it.key().toUtf8().constData()).toUtf8(), {}, {}});
    // Only a file the user chose in the file dialog leaves this workstation.
    const QString caminho = QFileInfo(Texto(*objeto, "file")).absoluteFilePath();
    if (!Texto(*objeto, "file").isEmpty() && arquivosEscolhidos_.contains(caminho)) {
        QFile arquivo(caminho);
        if (arquivo.open(QIODevice::ReadOnly))
            req.parts.append({QByteArrayLiteral("file"), arquivo.readAll(), QFileInfo(caminho).fileName(),
                              QMimeDatabase().mimeTypeForFile(caminho).name().toUtf8()});
    }
    if (req.parts.isEmpty())
        req.parts.append({QByteArrayLiteral("file"), QByteArray(), {}, {}});
    VerificaCredenciaisHttps(req.url, QStringLiteral("NicePlanet"));
    try {
        const net::HttpResponse resposta = transporte(req);
        return QString::fromUtf8(resposta.body);
    } catch (const std::exception&) {
        return {};
    }
}

TPecuarista tNicePlanetAPI::listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado)
{
    TPecuarista p;
    if (cpf.isEmpty()) {
        p.status = QStringLiteral("CPF não Informado");
        return p;
    }
    const TAutenticacao a = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
    if (a.token.isEmpty()) {
        p.status = a.smessage;
        return p;
    }
    BuscaRecurso(QStringLiteral("pecuarista"));
    TResultado log;
    log.jsonEnvio = ObjetoJson({{"cpf", cpf}});
    const QString resposta = RequisicaoJson(FServicoHost, log.jsonEnvio, tMetodo::POST, a.token);
    log.jsonRetorno = resposta;
    if (resposta.trimmed().toUpper() == QLatin1String("FALSE")) {
        log.situacaoIntegracao = QStringLiteral("Falha na Execução");
        log.mensagemRetorno = QStringLiteral("Pecuarista não localizado!");
    } else if (const auto lista = ComoLista(resposta)) {
        const QJsonObject primeiro = lista->isEmpty() ? QJsonObject() : lista->first().toObject();
        p.idPecuarista = Texto(primeiro, "id");
        p.status = Texto(primeiro, "status");
        log.situacaoIntegracao = QStringLiteral("Executada");
    } else if (const auto objeto = ComoObjeto(resposta)) {
        p.status = QStringLiteral("Listar Pecuarista - ") + Texto(*objeto, "message") + QStringLiteral(" - CPF: ") + cpf;
        log.situacaoIntegracao = QStringLiteral("Falha na Execução");
    } else {
        throw Exception(QStringLiteral("Listar Pecuarista: a resposta do serviço não é JSON."));
    }
    GravaLog(QStringLiteral("OC ") + id_ordem_compra_gado, QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado, log,
             FServicoIdRecurso);
    return p;
}

TPropriedade tNicePlanetAPI::listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                               const QString& tokenMonitoramento)
{
    TPropriedade p;
    QString token = tokenMonitoramento;
    if (token.isEmpty()) {
        const TAutenticacao a = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (a.token.isEmpty()) {
            p.status = a.smessage;
            return p;
        }
        token = a.token;
    }
    const QString chave = QStringLiteral("OC ") + id_ordem_compra_gado;
    const QString identificador = QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado;
    BuscaRecurso(QStringLiteral("propriedade"));
    const QString corpo = ObjetoJson({{"car", car}});
    const QString resposta = RequisicaoJson(FServicoHost, corpo, tMetodo::POST, token);
    if (resposta.trimmed().toUpper() == QLatin1String("FALSE")) {
        p.jsonEnvio = corpo;
        p.jsonRetorno = resposta;
        throw Exception(QStringLiteral("Propriedade não encontrada para o car ") + car + QStringLiteral("! Por forvor verifique"));
    }
    const auto lista = ComoLista(resposta);
    if (!lista)
        throw Exception(QStringLiteral("Listar Propriedade: a resposta do serviço não é uma lista JSON."));
    const QJsonObject primeiro = lista->isEmpty() ? QJsonObject() : lista->first().toObject();
    p.idPropriedade = Texto(primeiro, "id");
    p.status = Texto(primeiro, "status");
    TResultado log;
    log.jsonEnvio = corpo;
    log.jsonRetorno = resposta;
    log.situacaoIntegracao = QStringLiteral("Executada");
    GravaLog(chave, identificador, log, FServicoIdRecurso);

    db::Query q(FDataBase.DatabaseName());
    q.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN LENGTH(NVL(pc.cpf_cnpj, e.cpf_cnpj)) > 14\n"
        "  THEN torka.formata_cnpj(torka.so_numero(NVL(pc.cpf_cnpj, e.cpf_cnpj)))\n"
        "  ELSE torka.formata_cpf(torka.so_numero(NVL(pc.cpf_cnpj, e.cpf_cnpj))) END cpf\n"
        "FROM torka_pec.ordem_compra_gado o, torka_ven.entidade e, torka_pec.propriedade_rural pr, torka_pec.pecuarista pc\n"
        "WHERE e.id_entidade = o.id_entidade_proprietario AND pr.id_entidade = e.id_entidade\n"
        "AND pc.id_entidade(+) = e.id_entidade AND pr.numero_car = :car\n"
        "AND o.id_ordem_compra_gado = :id_ordem_compra_gado"));
    q.ParamByName(QStringLiteral("car")).SetAsString(car);
    q.ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(id_ordem_compra_gado.toDouble());
    q.Open();
    const QString cpf = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    q.Close();
    p.pecuarista = listarPecuarista(cpf, id_ordem_compra_gado);
    if (p.pecuarista.idPecuarista.isEmpty()) {
        BuscaRecurso(QStringLiteral("vinculos"));
        const QString vinculos = RequisicaoJson(JuntaEndereco(FServicoHost, p.idPropriedade), QString(), tMetodo::GET, token);
        TResultado v;
        v.jsonEnvio = u'/' + p.idPropriedade;
        v.jsonRetorno = vinculos;
        v.situacaoIntegracao = QStringLiteral("Falha na Execução");
        if (!vinculos.isEmpty()) {
            const auto itens = ComoLista(vinculos);
            if (!itens)
                throw Exception(QStringLiteral("Listar Vínculos: a resposta do serviço não é uma lista JSON."));
            for (const QJsonValue& x : *itens) {
                if (Texto(x.toObject(), "propriedade") == p.idPropriedade) {
                    p.pecuarista.idPecuarista = Texto(x.toObject(), "pecuarista");
                    break;
                }
            }
            v.situacaoIntegracao = QStringLiteral("Executada");
        }
        GravaLog(chave, identificador, v, FServicoIdRecurso);
    }
    return p;
}

tNicePlanetAPI::ResultadoRegistro tNicePlanetAPI::registra(const OperacaoRegistro& op, const QString& id,
                                                           const QString& jsonEnvio, QString& jsonRetorno)
{
    ResultadoRegistro r;
    if (op.leitura == Leitura::D)
        r.id = id;
    TResultado log;
    const QString prefixo = QString::fromLatin1(op.prefixo);
    try {
        if (jsonEnvio.isEmpty())
            throw Exception(QStringLiteral("JSON de Envio está vazio."));
        const TAutenticacao a = autenticacao(id, prefixo);
        if (a.token.isEmpty()) {
            log.jsonEnvio = SemSegredos(a.jsonEnviado, QString());
            log.jsonRetorno = SemSegredos(a.jsonRetorno, QString());
            throw Exception(a.smessage);
        }
        if (!id.isEmpty()) {
            BuscaRecurso(QString::fromLatin1(op.recurso));
            QString resposta = op.multipart ? RequisicaoArquivo(FServicoHost, jsonEnvio, a.token)
                                            : RequisicaoJson(FServicoHost, jsonEnvio, op.metodo, a.token);
            if (op.cortaResposta)
                resposta = AteUltimaChave(resposta);
            log.jsonRetorno = resposta;
            const auto o = ComoObjeto(resposta);
            if (!o)
                throw Exception(QStringLiteral("A resposta do serviço não é um objeto JSON."));
            // This client's own transport failure reads as the service's refusal.
            const bool erro = Verdadeiro(*o, "error") || Texto(*o, "status") == QLatin1String("error");
            const bool temDados = o->value(QLatin1String("dados")).isArray();
            if (op.leitura == Leitura::A && erro && temDados) {
                const QJsonObject d = o->value(QLatin1String("dados")).toArray().first().toObject();
                r.id = Texto(d, "id");
                r.status = Texto(d, "status");
            } else if (erro) {
                throw Exception(Texto(*o, "message"));
            } else if (op.leitura == Leitura::A) {
                if (temDados) {
                    const QJsonObject d = o->value(QLatin1String("dados")).toArray().first().toObject();
                    r.id = Texto(d, "id");
                    r.status = Texto(d, "status");
                } else {
                    r.id = TextoInteiro(*o, "insert_id");
                }
            } else if (op.leitura == Leitura::B) {
                const QJsonObject d = o->value(QLatin1String("dados")).isObject() ? o->value(QLatin1String("dados")).toObject() : *o;
                r.id = TextoInteiro(d, "insert_id");
                r.url = Texto(d, "url").remove(u'\\');
            } else if (op.leitura == Leitura::C) {
                r.id = TextoInteiro(*o, "insert_id");
            }
        }
        log.jsonEnvio = jsonEnvio;
        log.situacaoIntegracao = QStringLiteral("Executada");
        log.mensagemRetorno = QStringLiteral("Operação realizada com sucesso!");
    } catch (const std::exception& e) {
        const QString texto = mensagemDe(e);
        r.id.clear();
        r.url.clear();
        r.status = texto;
        log.situacaoIntegracao = QStringLiteral("Falha");
        log.mensagemRetorno = texto;
        if (log.jsonRetorno.isEmpty())
            log.jsonRetorno = JsonErro(texto);
    }
    jsonRetorno = log.jsonRetorno;
    if (FServicoIdRecurso != 0)
        GravaLog(prefixo + u' ' + id, QString::fromLatin1(op.rotulo) + id, log, FServicoIdRecurso);
    return r;
}

TPecuarista tNicePlanetAPI::inserirPecuarista(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kInserirPecuarista, id, json, retorno);
    return {r.id, r.status};
}
TPecuarista tNicePlanetAPI::alterarPecuarista(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kAlterarPecuarista, id, json, retorno);
    return {r.id, r.status};
}
TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kInserirArquivoPecuarista, id, json, retorno);
    return {r.id, r.url, r.status};
}
TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kAlterarArquivoPecuarista, id, json, retorno);
    return {r.id, r.url, r.status};
}
TPropriedade tNicePlanetAPI::inserirPropriedade(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kInserirPropriedade, id, json, retorno);
    TPropriedade p;
    p.idPropriedade = r.id;
    p.status = r.status;
    return p;
}
TPropriedade tNicePlanetAPI::alterarPropriedade(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kAlterarPropriedade, id, json, retorno);
    TPropriedade p;
    p.idPropriedade = r.id;
    p.status = r.status;
    return p;
}
TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kInserirArquivoPropriedade, id, json, retorno);
    return {r.id, r.url, r.status};
}
TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kAlterarArquivoPropriedade, id, json, retorno);
    return {r.id, r.url, r.status};
}
TVinculo tNicePlanetAPI::inserirVinculo(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kInserirVinculo, id, json, retorno);
    return {r.id, r.status};
}
TVinculo tNicePlanetAPI::alterarVinculo(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kAlterarVinculo, id, json, retorno);
    return {r.id, r.status};
}
TNFe tNicePlanetAPI::inserirNFe(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kInserirNFe, id, json, retorno);
    return {r.id, r.status};
}
TNFe tNicePlanetAPI::alterarNFe(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kAlterarNFe, id, json, retorno);
    return {r.id, r.status};
}
TGTA tNicePlanetAPI::inserirGTA(const QString& id, const QString& json, QString& retorno)
{
    const auto r = registra(kInserirGTA, id, json, retorno);
    return {r.id, r.status};
}

} // namespace torka::integrations
