// Trafegus registry: before a trip is inserted, its vehicle, driver, first helper and
// carrier are searched at Trafegus by plate, CPF or CNPJ (put into the address
// percent-encoded) and sent when Trafegus does not know them. The ids Trafegus gives
// to vehicles, drivers and helpers are kept on the vehicle and employee rows. Every
// request carries the company's application code in "X-App-Trafegus".
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "integrations/trip_monitoring/CamposJson.h"
#include "integrations/console/LeituraJson.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"
#include "platform/values/JsonOrdenado.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace torka::integrations {

// Whose row a search or a send is about.
enum class AlvoTrafegus { Veiculo, Motorista, Ajudante, Transportador };

// One search as data: its lines, the failure fields, and the send it falls back to.
struct BuscaTrafegus {
    AlvoTrafegus alvo;
    const char* primeiraLinha;
    const char* nome;               // vRecurso of a failure; the identifier's prefix
    const char* linhaEncontrado;
    Qt::GlobalColor corEncontrado;
    const char* linhaNaoEncontrado;
    Qt::GlobalColor corNaoEncontrado;
    const char* falhaPrefixo;       // followed by the answer's text
    const char* envioFalha;         // vJsonEnvio of a failure
    const char* recursoEnvio;
    bool registraSempre;            // the helper's search: a row found or not, vMsgRetorno left as it is
};

// One send as data.
struct EnvioTrafegus {
    AlvoTrafegus alvo;
    const char* primeiraLinha;
    const char* nome;
    const char* lista;              // the member holding the one-element array
    const char* aceite;             // the member of an accepted answer, found at any depth
    const char* linhaSucesso;
    const char* falhaPrefixo;       // followed by the text of "error"
    bool erroComoLista;             // "error" read as an array of the top object (else found at any depth)
    bool recusaPara;                // a refusal sets vErro and vMsgRetorno
    bool registraRecusa;            // a refusal writes a row with status 999
    bool registraNaChamada;         // a row right after the call, accepted or not
};

// One update as data: a PUT of the row's data, bare, to the resource followed by the row's key.
struct AtualizacaoTrafegus {
    AlvoTrafegus alvo;
    const char* primeiraLinha;
    const char* linhaAceite;        // shown again once status 200 came
    const char* nome;               // vRecurso of a failure
    const char* membroId;           // the member of the answer holding the id
    bool idNoTopo;                  // read from the answer's own object (else found at any depth)
    const char* falhaPrefixo;       // followed by the answer's text
};

namespace {

const Qt::GlobalColor kVerde = Qt::darkGreen;

const AtualizacaoTrafegus kAtualizaVeiculo{AlvoTrafegus::Veiculo, "Atualizando veículo", "Atualizando veículo",
    "AtualizarVeiculo", "codigo", false, "Atenção! Falha na Busca de Veículo - "};
const AtualizacaoTrafegus kAtualizaMotorista{AlvoTrafegus::Motorista, "Atualizando motorista", "Atualizando motorista",
    "AtualizarMotorista", "codigo", true, "Atenção! Falha na Atualização do Motorista - "};
const AtualizacaoTrafegus kAtualizaAjudante{AlvoTrafegus::Ajudante, "Atualizando judante", "Atualizando motorista",
    "AtualizarAjudante", "codigo_embarcador", true, "Atenção! Falha na Atualização do Ajudante - "};

const BuscaTrafegus kBuscaVeiculo{AlvoTrafegus::Veiculo, "Buscando veículo", "BuscarVeiculo",
    "Veículo encontrado, iniciando atualização do veículo", kVerde,
    "Veículo não encontrado, iniciando inclusão do veículo", Qt::black, "Atenção! Falha na Busca de Veículo - ", "",
    "EnviarVeiculo", false};
const BuscaTrafegus kBuscaMotorista{AlvoTrafegus::Motorista, "Buscando motorista", "BuscarMotorista",
    "Motorista encontrado, iniciando atualização do motorista", kVerde,
    "Motorista não encontrado, iniciando inclusão do motorista", Qt::black, "Atenção! Falha na Busca de Motorista - ", "",
    "EnviarMotorista", false};
const BuscaTrafegus kBuscaAjudante{AlvoTrafegus::Ajudante, "Buscando Ajudante", "BuscarAjudante",
    "Ajudante encontrado, iniciando atualização do ajudante", Qt::black,
    "Ajudante não encontrado, iniciando inclusão do ajudante", kVerde, "Atenção! Falha na Busca do Ajudante - ", "{}",
    "EnviarAjudante", true};
const BuscaTrafegus kBuscaTransportador{AlvoTrafegus::Transportador, "Buscando Transportador", "BuscarTransportador",
    "Transportador encontrado", kVerde, "Transportador não encontrado, iniciando inclusão do transportador", kVerde,
    "Atenção! Falha na Busca do Transportador - ", "{}", "EnviarTransportador", false};

const EnvioTrafegus kEnvioVeiculo{AlvoTrafegus::Veiculo, "Enviando veículo", "EnviarVeiculo", "veiculo",
    "codigo_veiculo", "Veículo enviado com sucesso!", "Atenção! Falha no Envio de Veículo - ", true, true, false, false};
const EnvioTrafegus kEnvioMotorista{AlvoTrafegus::Motorista, "Enviando Motorista", "EnviarMotorista", "motorista",
    "codigo_motorista", "Motorista enviado com sucesso!", "Atenção! Falha no Envio do Motorista - ", true, true, true,
    false};
const EnvioTrafegus kEnvioAjudante{AlvoTrafegus::Ajudante, "Enviando ajudante", "EnviarAjudante", "ajudante",
    "codigo_embarcador", "Ajudante enviado com sucesso!", "Atenção! Falha no Envio do Ajudante - ", false, false, true,
    true};
const EnvioTrafegus kEnvioTransportador{AlvoTrafegus::Transportador, "Enviando Transportador", "EnviarTransportador",
    "transportador", "codigo_transportador", "Transportador enviado com sucesso!",
    "Atenção! Falha no Envio do Transportador - ", false, true, true, false};

// The answer as a JSON object; anything else raises.
QJsonObject objetoDaResposta(const QString& texto)
{
    QString motivo;
    const auto objeto = LeObjetoJson(texto, &motivo);
    if (!objeto)
        throw Exception(motivo + QStringLiteral(": ") + CortaTexto(texto, 500));
    return *objeto;
}

// The text of a top-level member read as an array: empty when absent, a raise when it
// is there but no array.
QString textoDaLista(const QJsonObject& objeto, const QString& nome)
{
    if (!objeto.contains(nome))
        return {};
    if (!objeto.value(nome).isArray())
        throw Exception(QStringLiteral("Membro \"%1\" não é uma lista").arg(nome));
    return QString::fromUtf8(QJsonDocument(objeto.value(nome).toArray()).toJson(QJsonDocument::Compact));
}

} // namespace

TF_IntegracaoMonitoramentoViagens::Resposta TF_IntegracaoMonitoramentoViagens::executaTrafegus(const QByteArray& metodo,
                                                                                             const QString& url,
                                                                                             const QByteArray& corpo)
{
    const QString app = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                            ? Q_Parametros.FieldByName(QStringLiteral("codigo_app_trafegus")).AsString().trimmed()
                            : QString();
    return executa(metodo, url, corpo, {{QByteArrayLiteral("X-App-Trafegus"), app.toUtf8()}});
}

// A search's address as its log row keeps it: the plate or document only where the
// company's parameters say so.
QString TF_IntegracaoMonitoramentoViagens::urlNoLog(const QString& recurso, const QString& chave) const
{
    const bool comDocumento = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                              Q_Parametros.FieldByName(QStringLiteral("log_documento_trafegus")).AsInteger() == 1;
    return comDocumento ? recurso + ValorDeCaminho(chave) : recurso;
}

void TF_IntegracaoMonitoramentoViagens::abreAjudante()
{
    Q_BuscaAjudanteRomaneio.Close();
    Q_BuscaAjudanteRomaneio.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    Q_BuscaAjudanteRomaneio.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
    Q_BuscaAjudanteRomaneio.Open();
}

void TF_IntegracaoMonitoramentoViagens::abreViagemTrafegus()
{
    Q_InserirViagemTrafegus.Close();
    Q_InserirViagemTrafegus.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    Q_InserirViagemTrafegus.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
    Q_InserirViagemTrafegus.Open();
}

namespace {

struct DadosAlvo {
    QString identificador;  // of the log rows
    QString chave;          // of the log rows
    json::ObjetoJson objeto;  // what the send sends, members in order
};

// An object of text members in the order given.
json::ObjetoJson objetoDeTextos(std::initializer_list<std::pair<const char*, QString>> membros)
{
    json::ObjetoJson o;
    for (const auto& [nome, valor] : membros)
        o.Add(QString::fromLatin1(nome), QJsonValue(valor));
    return o;
}

QString campo(db::Query& q, const char* nome)
{
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(nome)).AsString() : QString();
}

// Every employee row of the entity, or the load's vehicle, gets the id.
void gravaIdTrafegus(AlvoTrafegus alvo, const QString& id, const QString& chaveLinha)
{
    if (alvo == AlvoTrafegus::Transportador)
        return;
    db::Query q;
    if (alvo == AlvoTrafegus::Veiculo)
        q.SQL().SetText(QStringLiteral("UPDATE torka_fro.equipamento SET id_integracao_trafegus = :id\n"
                                       " WHERE codigo_equipamento = :chave"));
    else
        q.SQL().SetText(QStringLiteral("UPDATE torka_rh.funcionario SET id_motorista_trafegus = :id\n"
                                       " WHERE id_entidade = :chave"));
    q.ParamByName(QStringLiteral("id")).SetAsString(id);
    q.ParamByName(QStringLiteral("chave")).SetAsString(chaveLinha);
    q.ExecSQL();
}

} // namespace

bool TF_IntegracaoMonitoramentoViagens::buscaTrafegus(const BuscaTrafegus& op, double AIdAPI, const QString& ARecurso)
{
    const QString romaneio = chaveRomaneio();
    auto dados = [&]() -> std::pair<QString, QString> {  // document, log key
        switch (op.alvo) {
        case AlvoTrafegus::Veiculo: return {campo(Q_Romaneio, "placa_veiculo"), romaneio};
        case AlvoTrafegus::Motorista: return {campo(Q_Romaneio, "cpf_cnpj_motorista"), campo(Q_Romaneio, "id_entidade_motorista")};
        case AlvoTrafegus::Ajudante:
            return {campo(Q_BuscaAjudanteRomaneio, "cpf_cnpj_entregador"), campo(Q_BuscaAjudanteRomaneio, "id_entidade_entregador")};
        case AlvoTrafegus::Transportador: break;
        }
        return {campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR"), campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR")};
    };
    exibirLog(QString::fromUtf8(op.primeiraLinha), Qt::black);
    const QString nome = QString::fromUtf8(op.nome);
    if (op.alvo == AlvoTrafegus::Motorista)
        vMsgRetorno.clear();
    const RecursoConsole linha = recursoDaOperacao(AIdAPI, ARecurso, nome);
    if (op.alvo == AlvoTrafegus::Ajudante)
        abreAjudante();
    if (op.alvo == AlvoTrafegus::Transportador)
        abreViagemTrafegus();
    const auto [documento, chave] = dados();
    const QString identificador =
        op.alvo == AlvoTrafegus::Veiculo    ? nome + QStringLiteral(" Placa: ") + documento
        : op.alvo == AlvoTrafegus::Ajudante ? nome + QStringLiteral(" Romaneio:") + romaneio
                                            : nome + QStringLiteral(" Romaneio: ") + romaneio;
    const QString url = linha.recurso + ValorDeCaminho(documento);
    Resposta resposta;
    bool lida = false;
    QString codigo;
    try {
        resposta = executaTrafegus("GET", url);
        lida = true;
        ValidaStatusHTTP(resposta.status);
        objetoDaResposta(resposta.texto);
        if (op.alvo == AlvoTrafegus::Veiculo)
            vMsgRetorno.clear();
        codigo = getCamposJsonString(resposta.texto, QStringLiteral("codigo"));
        const QString envioLog = urlNoLog(linha.recurso, documento);
        if (op.registraSempre)
            GravaLogIntegracao(ARecurso, 2, AIdAPI, resposta.status, chave, envioLog, resposta.texto, identificador);
        if (!codigo.isEmpty()) {
            exibirLog(QString::fromUtf8(op.linhaEncontrado), op.corEncontrado);
            if (!op.registraSempre) {
                vMsgRetorno = QStringLiteral("Sucesso");
                GravaLogIntegracao(ARecurso, 2, AIdAPI, resposta.status, chave, envioLog, resposta.texto, identificador);
            }
            QString id = codigo;
            // The helper's id is the answer's own "codigo", not one found deeper.
            if (op.alvo == AlvoTrafegus::Ajudante) {
                const auto topo = MembroDoTopo(resposta.texto, QStringLiteral("codigo"));
                if (!topo)
                    throw Exception(QStringLiteral("Resposta sem codigo: ") + CortaTexto(resposta.texto, 500));
                id = *topo;
            }
            gravaIdTrafegus(op.alvo, id,
                            op.alvo == AlvoTrafegus::Veiculo ? campo(Q_Romaneio, "codigo_veiculo") : chave);
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        vStatusCode = lida ? resposta.status : 0;
        vRecurso = nome;
        vJsonEnvio = QString::fromUtf8(op.envioFalha);
        vIdentificador = identificador;
        if (op.alvo != AlvoTrafegus::Ajudante)
            vMsgRetorno = QStringLiteral("Falha");
        exibirLog(QString::fromUtf8(op.falhaPrefixo) + resposta.texto, Qt::red);
        throw;
    }
    if (!codigo.isEmpty())
        return true;
    exibirLog(QString::fromUtf8(op.linhaNaoEncontrado), op.corNaoEncontrado);
    const QString recursoEnvio = QString::fromUtf8(op.recursoEnvio);
    switch (op.alvo) {
    case AlvoTrafegus::Veiculo: return EnviarVeiculoTrafegus(AIdAPI, recursoEnvio);
    case AlvoTrafegus::Motorista: EnviarMotorista(AIdAPI, recursoEnvio); break;
    case AlvoTrafegus::Ajudante: EnviarAjudante(AIdAPI, recursoEnvio); break;
    case AlvoTrafegus::Transportador: EnviarTransportador(AIdAPI, recursoEnvio); break;
    }
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviaTrafegus(const EnvioTrafegus& op, double AIdAPI, const QString& ARecurso)
{
    const QString romaneio = chaveRomaneio();
    const QString nome = QString::fromUtf8(op.nome);
    DadosAlvo d;
    switch (op.alvo) {
    case AlvoTrafegus::Veiculo:
        d = {nome + QStringLiteral(" Placa: ") + campo(Q_Romaneio, "placa_veiculo"), romaneio,
             objetoDeTextos({{"placa", campo(Q_Romaneio, "placa_veiculo")},
                         {"tipo_veiculo", campo(Q_Romaneio, "tipo_rodado")}})};
        break;
    case AlvoTrafegus::Motorista:
        d = {nome + QStringLiteral(" Romaneio: ") + romaneio, campo(Q_Romaneio, "id_entidade_motorista"),
             objetoDeTextos({{"cpf_motorista", campo(Q_Romaneio, "cpf_cnpj_motorista")},
                         {"nome", campo(Q_Romaneio, "nome")}})};
        break;
    case AlvoTrafegus::Ajudante:
        d = {nome + QStringLiteral(" Romaneio: ") + romaneio, campo(Q_BuscaAjudanteRomaneio, "id_entidade_entregador"),
             objetoDeTextos({{"cpf_ajudante", campo(Q_BuscaAjudanteRomaneio, "cpf_cnpj_entregador")},
                         {"nome", campo(Q_BuscaAjudanteRomaneio, "entregador_nome")}})};
        break;
    case AlvoTrafegus::Transportador:
        d = {nome + QStringLiteral(" Romaneio: ") + romaneio, campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR"),
             objetoDeTextos({{"documento_transportador", campo(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR")},
                         {"tipo_pessoa", QStringLiteral("pjur")},
                         {"nome", campo(Q_InserirViagemTrafegus, "RAZAO_SOCIAL")},
                         {"razao_social", campo(Q_InserirViagemTrafegus, "RAZAO_SOCIAL")}})};
        break;
    }
    exibirLog(QString::fromUtf8(op.primeiraLinha), Qt::black);
    const RecursoConsole linha = recursoDaOperacao(AIdAPI, ARecurso, nome);
    const QByteArray corpo = "{\"" + QByteArray(op.lista) + "\":[" +
                             d.objeto.Texto() + "]}";
    const QString envio = QString::fromUtf8(corpo);
    vMsgRetorno.clear();
    Resposta resposta;
    bool lida = false;
    QString erro;
    try {
        resposta = executaTrafegus("POST", linha.recurso, corpo);
        lida = true;
        const QJsonObject objeto = objetoDaResposta(resposta.texto);
        erro = op.erroComoLista ? textoDaLista(objeto, QStringLiteral("error"))
                                : getCamposJsonString(resposta.texto, QStringLiteral("error"));
        if (op.registraNaChamada)
            GravaLogIntegracao(ARecurso, 0, AIdAPI, resposta.status, d.chave, envio, resposta.texto, d.identificador);
        const QString id = getCamposJsonString(resposta.texto, QString::fromLatin1(op.aceite));
        if (!id.isEmpty()) {
            gravaIdTrafegus(op.alvo, id, op.alvo == AlvoTrafegus::Veiculo ? campo(Q_Romaneio, "codigo_veiculo") : d.chave);
            exibirLog(QString::fromUtf8(op.linhaSucesso), kVerde);
            if (!op.registraNaChamada) {
                vMsgRetorno = QStringLiteral("Sucesso");
                GravaLogIntegracao(ARecurso, 0, AIdAPI, resposta.status, d.chave, envio, resposta.texto, d.identificador);
            }
        } else {
            exibirLog(QStringLiteral("Falha! ") + erro, Qt::red);
            if (op.recusaPara) {
                vErro = true;
                vMsgRetorno = QStringLiteral("Falha");
            }
            if (op.registraRecusa)
                GravaLogIntegracao(ARecurso, 0, AIdAPI, 999, d.chave, envio, resposta.texto, d.identificador);
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        falha(lida ? resposta.status : 0, nome, envio, d.identificador, QString::fromUtf8(op.falhaPrefixo) + erro);
    }
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus(double AIdAPI, const QString& ARecurso)
{
    return buscaTrafegus(kBuscaVeiculo, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::EnviarVeiculoTrafegus(double AIdAPI, const QString& ARecurso)
{
    return enviaTrafegus(kEnvioVeiculo, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::BuscarMotorista(double AIdAPI, const QString& ARecurso)
{
    return buscaTrafegus(kBuscaMotorista, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::EnviarMotorista(double AIdAPI, const QString& ARecurso)
{
    return enviaTrafegus(kEnvioMotorista, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::BuscarAjudante(double AIdAPI, const QString& ARecurso)
{
    return buscaTrafegus(kBuscaAjudante, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::EnviarAjudante(double AIdAPI, const QString& ARecurso)
{
    return enviaTrafegus(kEnvioAjudante, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::BuscarTransportador(double AIdAPI, const QString& ARecurso)
{
    return buscaTrafegus(kBuscaTransportador, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::EnviarTransportador(double AIdAPI, const QString& ARecurso)
{
    return enviaTrafegus(kEnvioTransportador, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::atualizaTrafegus(const AtualizacaoTrafegus& op, double AIdAPI, const QString& ARecurso)
{
    const QString romaneio = chaveRomaneio();
    const QString nome = QString::fromUtf8(op.nome);
    exibirLog(QString::fromUtf8(op.primeiraLinha), Qt::black);
    const RecursoConsole linha = recursoDaOperacao(AIdAPI, ARecurso, nome);
    CarregaDadosRomaneio(vCodigoEmpresa, vSequencialRomaneio);
    QString caminho, identificador, chave;
    json::ObjetoJson objeto;
    switch (op.alvo) {
    case AlvoTrafegus::Veiculo:
        caminho = campo(Q_Romaneio, "placa_veiculo");
        identificador = caminho;
        chave = romaneio;
        objeto = objetoDeTextos({{"placa", caminho}, {"tipo_veiculo", campo(Q_Romaneio, "tipo_rodado")}});
        break;
    case AlvoTrafegus::Motorista:
        caminho = campo(Q_Romaneio, "id_motorista_trafegus");
        identificador = romaneio;
        chave = campo(Q_Romaneio, "id_entidade_motorista");
        objeto = objetoDeTextos({{"cpf_motorista", campo(Q_Romaneio, "cpf_cnpj_motorista")}, {"nome", campo(Q_Romaneio, "nome")}});
        break;
    case AlvoTrafegus::Ajudante:
    case AlvoTrafegus::Transportador:
        abreAjudante();
        caminho = campo(Q_BuscaAjudanteRomaneio, "cpf_cnpj_entregador");
        identificador = romaneio;
        chave = campo(Q_BuscaAjudanteRomaneio, "id_entidade_entregador");
        objeto = objetoDeTextos({{"cpf_ajudante", caminho}, {"nome", campo(Q_BuscaAjudanteRomaneio, "entregador_nome")}});
        break;
    }
    const QByteArray corpo = objeto.Texto();
    const QString envio = QString::fromUtf8(corpo);
    Resposta resposta;
    bool lida = false;
    try {
        resposta = executaTrafegus("PUT", linha.recurso + ValorDeCaminho(caminho), corpo);
        lida = true;
        if (resposta.status != 200)
            return true;
        objetoDaResposta(resposta.texto);
        const QString membro = QString::fromLatin1(op.membroId);
        const QString id = op.idNoTopo ? MembroDoTopo(resposta.texto, membro).value_or(QString())
                                       : getCamposJsonString(resposta.texto, membro);
        // An answer without the id leaves the one stored as it is.
        if (id.trimmed().isEmpty())
            throw Exception(QStringLiteral("Resposta sem %1: ").arg(membro) + CortaTexto(resposta.texto, 500));
        exibirLog(QString::fromUtf8(op.linhaAceite), Qt::black);
        gravaIdTrafegus(op.alvo, id, op.alvo == AlvoTrafegus::Veiculo ? campo(Q_Romaneio, "codigo_veiculo") : chave);
        GravaLogIntegracao(ARecurso, 1, AIdAPI, resposta.status, chave, envio, resposta.texto, identificador);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& erro) {
        const QString texto = lida ? resposta.texto : CortaTexto(erro.Message(), 500);
        falha(lida ? resposta.status : 0, nome, envio, romaneio, QString::fromUtf8(op.falhaPrefixo) + texto);
    }
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::AtualizarVeiculo(double AIdAPI, const QString& ARecurso)
{
    return atualizaTrafegus(kAtualizaVeiculo, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::AtualizarMotorista(double AIdAPI, const QString& ARecurso)
{
    return atualizaTrafegus(kAtualizaMotorista, AIdAPI, ARecurso);
}
bool TF_IntegracaoMonitoramentoViagens::AtualizarAjudante(double AIdAPI, const QString& ARecurso)
{
    return atualizaTrafegus(kAtualizaAjudante, AIdAPI, ARecurso);
}

} // namespace torka::integrations
