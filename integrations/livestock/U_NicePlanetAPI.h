// The client of the NicePlanet socio-environmental monitoring service, configured in the
// integration console as the API "SMGEO" (its address, e-mail, password and domain). Before
// a cattle purchase the company asks the service to monitor the rancher's rural property
// and later reads the result. Every operation authenticates first (the token of the reply
// goes in the header "X-Token" of that operation's requests only and is kept nowhere),
// sends JSON over HTTP(S), and writes its calls to the console's log through the database
// procedure TORKA_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG. No log row holds the password or the
// token; a failure text written into a log row is made a JSON object by the JSON writer.
//
// The rural-property editor uses obterMonitoramento; the registration and look-up
// operations have no caller in the library.
#pragma once

#include "platform/net/HttpClient.h"
#include "platform/values/DateTime.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace torka::db {
class Database;
class Query;
}

namespace torka::integrations {

// One call's log data.
struct TResultado {
    bool result = false;
    QString jsonEnvio, jsonRetorno, mensagemRetorno, situacaoIntegracao, chave, situacao;
};
struct TAutenticacao {
    QString status, smessage, token, jsonEnviado, jsonRetorno;
};
struct TPecuarista {
    QString idPecuarista, status;
};
struct TArquivo {
    QString idArquivo, url, status;
};
struct TPropriedade {
    QString idPropriedade;
    TPecuarista pecuarista;
    QString idVinculo, status, jsonEnvio, jsonRetorno;
};
struct TNFe {
    QString idNFe, status;
};
struct TGTA {
    QString idGTA, status;
};
struct TVinculo {
    QString idVinculo, status;
};

// The outcome of obterMonitoramento; a date-time without a value is empty (the service's 0).
struct TMonitoramento {
    QString idSolicitacao;
    std::optional<DateTime> data_solicitacao;
    QString observacoes, parecer, status_solicitacao, status_solicitacao_descricao;
    std::optional<DateTime> data_conclusao;
    QString status_compra, status_servico, status_monitoramento, status_monitoramento_descricao, smessage,
        monitoramento, bioma, latitude, longitude, coordenadas_alteradas, tipo_monitoramento;
    std::optional<DateTime> data_monitoramento;
    QString analista, anotacoes, status, latitudeDecimal, longitudeDecimal, id_smba, nao_teve_comercializacao;
    std::optional<DateTime> data_cadastro_partida;
    QString user_alteracao_partida, blockChainHash, analise_cartografica_complemento, analise_cartografica_parecer,
        pdf;
};

enum class tMetodo { POST, GET, PUT };

// One registration operation (its log prefix, resource, method, body and reading rule).
struct OperacaoRegistro;

// The texts of the request and monitoring codes "0" to "3" (empty for any other code).
QString DescricaoSolicitacao(const QString& codigo);
QString DescricaoMonitoramento(const QString& codigo);
// "yyyy-mm-dd hh:nn:ss" of the service as the system's "dd/mm/yyyy hh:nn:ss"; a blank text
// gives an empty one.
QString FormataDataServico(const QString& texto);
// The text up to and including its last "}"; empty without one.
QString AteUltimaChave(const QString& texto);
// The failure text as the one-member JSON object {"Erro": text}.
QString JsonErro(const QString& texto);

class tNicePlanetAPI {
public:
    // Loads the API "SMGEO"; every query runs on the database's connection.
    explicit tNicePlanetAPI(db::Database& dataBase);
    virtual ~tNicePlanetAPI();
    tNicePlanetAPI(const tNicePlanetAPI&) = delete;
    tNicePlanetAPI& operator=(const tNicePlanetAPI&) = delete;

    TAutenticacao autenticacao(const QString& chave, const QString& prefixo);
    TPecuarista listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado);
    TPropriedade listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                   const QString& tokenMonitoramento);
    TPecuarista listarPecuaristaOffline(const QString& id_ordem_compra_gado, const QString& id_propriedade_rural);
    TPropriedade listarPropriedadeOffline(const QString& id_ordem_compra_gado, const QString& id_propriedade_rural);
    TMonitoramento obterMonitoramento(const QString& car, const QString& unidade_origem,
                                      const QString& id_ordem_compra_gado, const QString& idSolicitacao,
                                      bool exibirMensagem, const QString& prioridade, const QString& observacao,
                                      const QString& id_propriedade_rural);

    TPecuarista inserirPecuarista(const QString& idPecuarista, const QString& jsonEnvio, QString& jsonRetorno);
    TPecuarista alterarPecuarista(const QString& idPecuarista, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo inserirArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo alterarArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TPropriedade inserirPropriedade(const QString& idPropriedade, const QString& jsonEnvio, QString& jsonRetorno);
    TPropriedade alterarPropriedade(const QString& idPropriedade, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo inserirArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo alterarArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TVinculo inserirVinculo(const QString& idVinculo, const QString& jsonEnvio, QString& jsonRetorno);
    TVinculo alterarVinculo(const QString& idVinculo, const QString& jsonEnvio, QString& jsonRetorno);
    TNFe inserirNFe(const QString& idNFe, const QString& jsonEnvio, QString& jsonRetorno);
    TNFe alterarNFe(const QString& idNFE, const QString& jsonEnvio, QString& jsonRetorno);
    TGTA inserirGTA(const QString& idGTA, const QString& jsonEnvio, QString& jsonRetorno);

    // The file dialog of a file upload ("file" of a file insert's JSON): a local file is sent
    // only when the user chose it here; empty when the dialog was cancelled.
    QString EscolheArquivoParaEnvio(const QString& filtro);

    // What sends a request (net::Send unless a test hands another).
    net::Transport transporte;

private:
    void CarregaApi(double idApi);
    bool BuscaRecurso(const QString& nome);
    void GravaLog(const QString& chave, const QString& identificador, const TResultado& r, double idRecurso);
    QString RequisicaoJson(const QString& url, const QString& corpo, tMetodo metodo, const QString& token);
    QString RequisicaoArquivo(const QString& url, const QString& json, const QString& token);
    // The request and reply of a log row without the password or the token.
    QString SemSegredos(const QString& texto, const QString& token) const;
    struct ResultadoRegistro {
        QString id, status, url;
    };
    ResultadoRegistro registra(const OperacaoRegistro& op, const QString& id, const QString& jsonEnvio,
                               QString& jsonRetorno);
    void mostra(bool exibir, const QString& texto, bool falha) const;

    db::Database& FDataBase;
    QString FHost, FPorta, FUsuario, FSenha, FDominio, FToken, FServico, FServicoHost;
    int FServicoIdRecurso = 0;
    bool FResolve = false;
    QSet<QString> arquivosEscolhidos_;
};

} // namespace torka::integrations
