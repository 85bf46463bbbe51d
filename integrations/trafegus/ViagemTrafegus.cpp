// Trafegus trip: the load sent as a trip document (value, risk plan, vehicle, driver,
// the company as origin, every delivery place with its CT-e and invoices, the last
// delivery as destination), then confirmed, and later cancelled. The load keeps the
// trip's code and its state: 1 inserted, 2 confirmed, 3 cancelled.
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "core/U_Rotinas.h"
#include "integrations/trafegus/LocaisRomaneio.h"
#include "integrations/trip_monitoring/CamposJson.h"
#include "integrations/console/LeituraJson.h"
#include "integrations/console/ReservaLinha.h"
#include "platform/db/Query.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"
#include "platform/values/JsonOrdenado.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>
#include <tuple>
#include <vector>

namespace torka::integrations {

namespace {

// One workstation inserts a load's trip at a time: the claim on the load's row, held from the
// state read again to the trip's id written (a second insertion would register a second trip).
const ColunasReserva kReservaTrafegus{"torka_ven.romaneio", "sequencial_romaneio", "reservado_trafegus_por",
                                      "reservado_trafegus_em"};
constexpr double kMinutosReservaTrafegus = 10;
const QColor kAzulReserva(0, 0, 255);

// The refusal of a load that another run took past the insertion, as the checks word it.
QString recusaEstadoTrafegus(const QString& estado)
{
    if (estado == u"1")
        return QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!");
    if (estado == u"2")
        return QStringLiteral("Atenção Viagem Enviada!");
    if (estado == u"3")
        return QStringLiteral("Atenção Viagem Cancelada");
    return {};
}

using json::ObjetoJson;
using json::ValorJson;

const char* const kSqlVeiculo = R"SQL(SELECT REPLACE(e.placa, ' ', '') placa
  FROM torka_ven.romaneio r, torka_fro.equipamento e
 WHERE r.sequencial_romaneio = :sequencial_romaneio
   AND e.codigo_equipamento = r.codigo_veiculo)SQL";

const char* const kSqlMotorista = R"SQL(SELECT f.nome motorista_nome, en.cpf_cnpj cpf_moto
  FROM torka_ven.romaneio r, torka_rh.funcionario f, torka_ven.entidade en
 WHERE r.sequencial_romaneio = :sequencial_romaneio
   AND f.codigo_funcionario = r.codigo_motorista
   AND en.id_entidade(+) = f.id_entidade)SQL";

const char* const kSqlOrigem = R"SQL(SELECT e.nome_fantasia, e.endereco, e.cep, e.numero, e.bairro, e.cidade, e.uf,
       c.latitude refe_latitude, c.longitude refe_longitude
  FROM torka_ven.romaneio r, torka_fis.empresa e, torka_fin.cliente c
 WHERE r.sequencial_romaneio = :sequencial_romaneio
   AND e.codigo_empresa = r.codigo_empresa
   AND c.cgc(+) = e.cgc)SQL";

// The orders' places: the delivery place when the order has one, else the client's
// address (the client of remittance first), each with its city's IBGE code.
const char* const kSqlLocais = R"SQL(SELECT p.ordem_carregamento, p.sequencial_pedido, c.codigo_cliente, c.nome_fantazia, c.razao_social, c.cgc,
       c.endereco, c.numero, c.bairro, c.cidade, c.uf, c.cep, c.latitude, c.longitude, ci.codigo_municipio_ibge,
       le.sequencial_local_entrega, le.endereco le_endereco, le.numero le_numero, le.bairro le_bairro,
       le.cidade le_cidade, le.uf le_uf, le.cep le_cep, le.latitude le_latitude, le.longitude le_longitude,
       cl.codigo_municipio_ibge le_codigo_municipio_ibge
  FROM torka_ven.romaneio r, torka_ven.item_romaneio i, torka_ven.pedido p, torka_fin.cliente c,
       torka_fin.local_entrega le, torka_fin.cidade ci, torka_fin.cidade cl
 WHERE r.sequencial_romaneio = :sequencial_romaneio
   AND (r.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND i.sequencial_romaneio = r.sequencial_romaneio
   AND p.sequencial_pedido = i.sequencial_pedido
   AND c.codigo_cliente = NVL(p.codigo_cliente_remessa, p.codigo_cliente)
   AND le.sequencial_local_entrega(+) = p.sequencial_local_entrega
   AND ci.id_cidade(+) = c.codigo_cidade
   AND cl.id_cidade(+) = le.codigo_cidade
 ORDER BY p.ordem_carregamento, p.sequencial_pedido)SQL";

// The authorised CT-e of the load's invoices of one client.
const char* const kSqlConhecimentos = R"SQL(SELECT DISTINCT ct.numero_documento, ct.valor_prestacao_servico_total, ct.id_cte
  FROM torka_fis.cte ct, torka_fis.cte_viagem cv, torka_fis.cte_viagem_pedido cp, torka_mat.nota_saida n
 WHERE cv.id_cte = ct.id_cte
   AND cp.id_cte_viagem = cv.id_cte_viagem
   AND n.sequencial_nota_saida = cp.sequencial_nota_saida
   AND n.sequencial_romaneio = :sequencial_romaneio
   AND n.codigo_cliente = :codigo_cliente
   AND ct.situacao = 'A'
 ORDER BY ct.id_cte)SQL";

// The load's invoices carried by one CT-e.
const char* const kSqlNotasConhecimento = R"SQL(SELECT nf.numero_documento vnfi_numero, n.sequencial_pedido vnfi_pedido,
       nf.valor_total vnfi_valor
  FROM torka_fis.cte ct, torka_fis.cte_viagem cv, torka_fis.cte_viagem_pedido cp, torka_mat.nota_saida n,
       torka_nfe.nota_fiscal nf
 WHERE ct.id_cte = :id_cte
   AND ct.situacao = 'A'
   AND cv.id_cte = ct.id_cte
   AND cp.id_cte_viagem = cv.id_cte_viagem
   AND n.sequencial_nota_saida = cp.sequencial_nota_saida
   AND n.sequencial_romaneio = :sequencial_romaneio
   AND (n.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND nf.id_nota_fiscal = n.id_nota_fiscal
 ORDER BY n.sequencial_nota_saida)SQL";

// The authorised CT-e of the invoices of the order loaded first (the last delivery).
const char* const kSqlConhecimentoUltima = R"SQL(SELECT ct.numero_documento, ct.valor_prestacao_servico_total, ct.id_cte
  FROM torka_fis.cte ct, torka_fis.cte_viagem cv, torka_fis.cte_viagem_pedido cp, torka_mat.nota_saida n,
       torka_ven.pedido p
 WHERE cv.id_cte = ct.id_cte
   AND cp.id_cte_viagem = cv.id_cte_viagem
   AND n.sequencial_nota_saida = cp.sequencial_nota_saida
   AND n.sequencial_romaneio = :sequencial_romaneio
   AND (n.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND p.sequencial_pedido = n.sequencial_pedido
   AND ct.situacao = 'A'
 ORDER BY p.ordem_carregamento, ct.id_cte)SQL";

const char* const kCorpoEfetiva = " {\"status_viagem\": {\"id_novo_status\": 1}}";
const char* const kCorpoCancela = " {\"status_viagem\": {\"id_novo_status\": 2}}";

QString texto(const db::Query& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }

} // namespace

QString semCedilhaETil(QString s)
{
    return s.replace(u'Ç', u'C').replace(u'Ã', u'A').replace(u'Õ', u'O');
}

QString enderecoComNumero(const QString& rua, const QString& numero)
{
    const QString n = numero.trimmed();
    return rua.trimmed().left(std::max<qsizetype>(0, 49 - n.size())) + u',' + n;
}

std::vector<Local> locaisDoRomaneio(double romaneio, int empresa)
{
    db::Query q;
    q.SQL().SetText(QString::fromUtf8(kSqlLocais));
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    std::vector<Local> locais;
    for (q.Open(); !q.Eof(); q.Next()) {
        const bool entrega = !q.FieldByName(QStringLiteral("sequencial_local_entrega")).IsNull();
        auto lugar = [&](const char* coluna) {
            return texto(q, entrega ? (std::string("le_") + coluna).c_str() : coluna);
        };
        Local l;
        l.codigoCliente = texto(q, "codigo_cliente");
        l.ordem = texto(q, "ordem_carregamento");
        l.nomeFantasia = semCedilhaETil(texto(q, "nome_fantazia")).left(30);
        l.razaoSocial = semCedilhaETil(texto(q, "razao_social")).left(60);
        l.rua = semCedilhaETil(lugar("endereco").trimmed());
        l.numero = lugar("numero");
        l.endereco = enderecoComNumero(l.rua, l.numero);
        l.bairro = lugar("bairro").left(30);
        l.municipio = lugar("cidade").left(30);
        l.estado = lugar("uf");
        l.cep = SomenteNumeros(lugar("cep"));
        l.latitude = lugar("latitude").left(10);
        l.longitude = lugar("longitude").left(10);
        l.cnpj = texto(q, "cgc").remove(u'.').remove(u'/').remove(u'-').left(14);
        l.ibge = lugar("codigo_municipio_ibge");
        if (l.estado.toUpper() == u"EX")
            continue;
        const QString pedido = texto(q, "sequencial_pedido");
        const auto igual = std::find_if(locais.begin(), locais.end(), [&](const Local& o) { return o.chave() == l.chave(); });
        if (igual != locais.end()) {
            igual->pedidos.append(pedido);
        } else {
            l.pedidos = {pedido};
            locais.push_back(l);
        }
    }
    return locais;
}

namespace {

ObjetoJson objetoDoLocal(const Local& l, const QString& endereco)
{
    ObjetoJson o;
    for (const auto& [nome, valor] : {std::pair{"vloc_descricao", l.nomeFantasia}, std::pair{"logradouro", endereco},
                                      std::pair{"complemento", QString()}, std::pair{"cep", l.cep},
                                      std::pair{"numero", l.numero}, std::pair{"bairro", l.bairro},
                                      std::pair{"cida_descricao_ibge", l.ibge}, std::pair{"sigla_estado", l.estado},
                                      std::pair{"pais", QString()}, std::pair{"refe_latitude", l.latitude},
                                      std::pair{"refe_longitude", l.longitude}})
        o.Add(QString::fromLatin1(nome), QJsonValue(valor));
    return o;
}

// A moment as ISO 8601 local time with milliseconds and the offset from UTC ("Z" for none).
QString dataIso(const QDateTime& momento)
{
    const int offset = momento.offsetFromUtc();
    QString zona = QStringLiteral("Z");
    if (offset != 0) {
        const int minutos = std::abs(offset) / 60;
        zona = QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutos / 60, minutos % 60);
    }
    return momento.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + zona;
}

} // namespace

// The CT-e of a query's rows, each with its invoices.
static ValorJson conhecimentos(db::Query& ctes, double romaneio, int empresa, bool soPrimeiro)
{
    std::vector<ValorJson> lista;
    for (; !ctes.Eof(); ctes.Next()) {
        db::Query notas;
        notas.SQL().SetText(QString::fromUtf8(kSqlNotasConhecimento));
        notas.ParamByName(QStringLiteral("id_cte")).SetAsFloat(ctes.FieldByName(QStringLiteral("id_cte")).AsFloat());
        notas.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
        notas.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
        std::vector<ValorJson> nfs;
        for (notas.Open(); !notas.Eof(); notas.Next()) {
            ObjetoJson nf;
            for (const char* nome : {"vnfi_numero", "vnfi_pedido", "vnfi_valor"})
                nf.Add(QString::fromLatin1(nome), QJsonValue(texto(notas, nome)));
            nfs.push_back(ValorJson::Objeto(nf));
        }
        ObjetoJson ct;
        ct.Add(QStringLiteral("vlco_numero"), QJsonValue(texto(ctes, "numero_documento")));
        ct.Add(QStringLiteral("vlco_valor"), QJsonValue(texto(ctes, "valor_prestacao_servico_total")));
        ct.Add(QStringLiteral("notas_fiscais"), ValorJson::Lista(std::move(nfs)));
        lista.push_back(ValorJson::Objeto(ct));
        if (soPrimeiro)
            break;
    }
    return ValorJson::Lista(std::move(lista));
}

QByteArray TF_IntegracaoMonitoramentoViagens::DocumentoViagemTrafegus()
{
    const double romaneio = vSequencialRomaneio;
    auto abre = [&](db::Query& q, const char* sql) {
        q.SQL().SetText(QString::fromUtf8(sql));
        q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
        q.Open();
    };
    abreViagemTrafegus();
    db::Query veiculos, motoristas, origem;
    abre(veiculos, kSqlVeiculo);
    abre(motoristas, kSqlMotorista);
    abre(origem, kSqlOrigem);
    const std::vector<Local> locais = locaisDoRomaneio(romaneio, vCodigoEmpresa);
    const QDateTime agora = Agora().toQDateTime();

    ObjetoJson viagem;
    for (Q_InserirViagemTrafegus.First(); !Q_InserirViagemTrafegus.Eof(); Q_InserirViagemTrafegus.Next()) {
        auto add = [&](const char* nome, const QString& valor) { viagem.Add(QString::fromLatin1(nome), QJsonValue(valor)); };
        add("viag_codigo_externo", texto(Q_InserirViagemTrafegus, "viag_codigo_externo"));
        add("viag_ttra_codigo", texto(Q_InserirViagemTrafegus, "viag_ttra_codigo"));
        add("viag_pgpg_codigo", texto(Q_InserirViagemTrafegus, "viag_pgpg_codigo"));
        add("documento_transportador", texto(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR"));
        // The cargo value always with a decimal point and two decimals.
        add("viag_valor_carga",
            QString::number(Q_InserirViagemTrafegus.FieldByName(QStringLiteral("viag_valor_carga")).AsFloat(), 'f', 2));
        std::vector<ValorJson> placas, cpfs;
        for (veiculos.First(); !veiculos.Eof(); veiculos.Next()) {
            ObjetoJson v;
            v.Add(QStringLiteral("placa"), QJsonValue(texto(veiculos, "placa")));
            placas.push_back(ValorJson::Objeto(v));
        }
        for (motoristas.First(); !motoristas.Eof(); motoristas.Next()) {
            ObjetoJson m;
            m.Add(QStringLiteral("cpf_moto"), QJsonValue(texto(motoristas, "cpf_moto")));
            cpfs.push_back(ValorJson::Objeto(m));
        }
        viagem.Add(QStringLiteral("veiculos"), ValorJson::Lista(std::move(placas)));
        viagem.Add(QStringLiteral("motoristas"), ValorJson::Lista(std::move(cpfs)));
        add("viag_previsao_inicio", dataIso(agora.addSecs(600)));
        add("viag_previsao_fim", dataIso(agora.addSecs(24 * 3600)));
        add("coordenadas", Q_Romaneio.Active() && !Q_Romaneio.IsEmpty() ? texto(Q_Romaneio, "polyline_roteirizador") : QString());

        ObjetoJson o;
        if (!origem.IsEmpty()) {
            origem.First();
            for (const auto& [nome, coluna] : {std::pair{"vloc_descricao", "nome_fantasia"}, std::pair{"logradouro", "endereco"},
                                               std::pair{"complemento", ""}, std::pair{"cep", "cep"},
                                               std::pair{"numero", "numero"}, std::pair{"bairro", "bairro"},
                                               std::pair{"cida_descricao_ibge", "cidade"}, std::pair{"sigla_estado", "uf"},
                                               std::pair{"pais", ""}, std::pair{"refe_latitude", "refe_latitude"},
                                               std::pair{"refe_longitude", "refe_longitude"}})
                o.Add(QString::fromLatin1(nome), QJsonValue(*coluna ? texto(origem, coluna) : QString()));
        }
        viagem.Add(QStringLiteral("origem"), ValorJson::Objeto(o));

        std::vector<ValorJson> lugares;
        for (const Local& l : locais) {
            ObjetoJson lo = objetoDoLocal(l, l.endereco);
            db::Query ctes;
            ctes.SQL().SetText(QString::fromUtf8(kSqlConhecimentos));
            ctes.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
            ctes.ParamByName(QStringLiteral("codigo_cliente")).SetAsString(l.codigoCliente);
            ctes.Open();
            if (!ctes.IsEmpty())
                lo.Add(QStringLiteral("conhecimentos"), conhecimentos(ctes, romaneio, vCodigoEmpresa, false));
            lugares.push_back(ValorJson::Objeto(lo));
        }
        viagem.Add(QStringLiteral("locais"), ValorJson::Lista(std::move(lugares)));

        // The destination: the place loaded first, its street alone.
        ObjetoJson destino;
        if (!locais.empty()) {
            destino = objetoDoLocal(locais.front(), locais.front().rua);
            db::Query ultimo;
            ultimo.SQL().SetText(QString::fromUtf8(kSqlConhecimentoUltima));
            ultimo.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
            ultimo.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
            ultimo.Open();
            if (!ultimo.IsEmpty())
                destino.Add(QStringLiteral("conhecimentos"), conhecimentos(ultimo, romaneio, vCodigoEmpresa, true));
        }
        viagem.Add(QStringLiteral("destino"), ValorJson::Objeto(destino));
    }
    return "{\"viagem\":[" + viagem.Texto() + "]}";
}

bool TF_IntegracaoMonitoramentoViagens::InserirViagem(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Viagem"), Qt::black);
    const RecursoConsole linha = recursoDaOperacao(AIdAPI, ARecurso, QStringLiteral("InserirViagem"));
    const QString identificador = QStringLiteral("InserirViagem Romaneio: ") + chaveRomaneio();
    ReservaLinha reserva(kReservaTrafegus, vSequencialRomaneio, kMinutosReservaTrafegus);
    if (!reserva.Toma()) {
        exibirLog(QStringLiteral("Atenção Viagem do romaneio %1 já está sendo enviada à Trafegus por outra estação.")
                      .arg(chaveRomaneio()),
                  kAzulReserva);
        return false;
    }
    {
        // Read again under the claim: another workstation may have inserted the trip since the checks.
        db::Query estado;
        estado.SQL().SetText(QStringLiteral("SELECT TRIM(status_monitoramento) estado, id_viagem_trafegus FROM torka_ven.romaneio\n"
                                            " WHERE sequencial_romaneio = :sequencial_romaneio"));
        estado.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
        estado.Open();
        const QString recusa = estado.IsEmpty() ? QString() : recusaEstadoTrafegus(estado.Fields(0).AsString());
        const bool temViagem = !estado.IsEmpty() && !estado.Fields(1).IsNull();
        estado.Close();
        if (!recusa.isEmpty() || temViagem) {
            exibirLog(recusa.isEmpty() ? recusaEstadoTrafegus(QStringLiteral("1")) : recusa, kAzulReserva);
            return false;
        }
    }
    const QByteArray documento = DocumentoViagemTrafegus();
    const QString envio = QString::fromUtf8(documento);
    Resposta resposta;
    bool lida = false;
    QString mensagens;
    try {
        resposta = executaTrafegus("POST", linha.recurso, documento);
        lida = true;
        QString motivo;
        const auto lido = LeObjetoJson(resposta.texto, &motivo);
        if (!lido)
            throw Exception(motivo + QStringLiteral(": ") + CortaTexto(resposta.texto, 500));
        ValidaStatusHTTP(resposta.status);
        const QJsonObject& objeto = *lido;
        const QString membro = objeto.contains(QStringLiteral("mensagem")) ? QStringLiteral("mensagem") : QStringLiteral("error");
        if (objeto.contains(membro)) {
            if (!objeto.value(membro).isArray())
                throw Exception(QStringLiteral("Membro \"%1\" não é uma lista").arg(membro));
            mensagens = QString::fromUtf8(QJsonDocument(objeto.value(membro).toArray()).toJson(QJsonDocument::Compact));
        }
        const QString codigo = getCamposJsonString(resposta.texto, QStringLiteral("cod_viagem"));
        if (!codigo.isEmpty()) {
            vStatusCode = resposta.status;
            db::Query q;
            q.SQL().SetText(QStringLiteral("UPDATE torka_ven.romaneio SET status_monitoramento = '1', id_viagem_trafegus = :id\n"
                                           " WHERE sequencial_romaneio = :sequencial_romaneio"));
            q.ParamByName(QStringLiteral("id")).SetAsString(codigo);
            q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
            q.ExecSQL();
            exibirLog(QStringLiteral("Viagem enviado com sucesso!"), Qt::darkGreen);
            vMsgRetorno = QStringLiteral("Sucesso");
            vViagemFaturada = true;
            GravaLogIntegracao(ARecurso, 0, AIdAPI, resposta.status, chaveRomaneio(), envio, resposta.texto, identificador);
            return true;
        }
        exibirLog(mensagens, Qt::red);
        vErro = true;
        vMsgRetorno = QStringLiteral("Falha");
        GravaLogIntegracao(ARecurso, 0, AIdAPI, 999, chaveRomaneio(), envio, resposta.texto, identificador);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& erro) {
        vStatusCode = lida ? resposta.status : 0;
        vRecurso = QStringLiteral("enviarViagem");
        vJsonEnvio = envio;
        vIdentificador = identificador;
        vMsgRetorno = QStringLiteral("Falha");
        // Without the provider's messages the line tells the reply's fault (not JSON, cut, ...).
        exibirLog(QStringLiteral("Atenção! Falha no Envio de Viagem - ") + (mensagens.isEmpty() ? CortaTexto(erro.Message(), 500) : mensagens),
                  Qt::red);
        throw;
    }
}

// The confirmation and the cancellation: one PUT of a fixed status to the trip's address.
bool TF_IntegracaoMonitoramentoViagens::statusViagemTrafegus(bool cancela, double AIdAPI, const QString& ARecurso)
{
    exibirLog(cancela ? QStringLiteral("CancelarViagem") : QStringLiteral("Efetivando Viagem"), Qt::black);
    const QString nome = cancela ? QStringLiteral("CancelarViagem") : QStringLiteral("AtualizarViagem");
    const RecursoConsole linha = recursoDaOperacao(AIdAPI, ARecurso, nome);
    CarregaDadosRomaneio(vCodigoEmpresa, vSequencialRomaneio);
    const QString id = Q_Romaneio.IsEmpty() ? QString() : texto(Q_Romaneio, "id_viagem_trafegus");
    const QString url = QString(linha.recurso).replace(QStringLiteral(":id_viagem"), ValorDeCaminho(id));
    const QString identificador = cancela ? QStringLiteral("Cancelamento viagem") : QStringLiteral("Efetivando viagem");
    Resposta resposta;
    bool lida = false;
    try {
        resposta = executaTrafegus("PUT", url, cancela ? kCorpoCancela : kCorpoEfetiva);
        lida = true;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        vStatusCode = lida ? resposta.status : 0;
        vRecurso = cancela ? QStringLiteral("CancelarViagem") : QStringLiteral("efetivarviagem");
        vJsonEnvio = QStringLiteral("{}");
        vIdentificador = identificador + QStringLiteral(" Pendente");
        if (cancela) {
            exibirLog(QStringLiteral("Atenção! Falha no cancelamento da viagem - ") + ultimaResposta_.texto +
                          QStringLiteral(", verique no console de integração"),
                      Qt::red);
            return false;
        }
        vMsgRetorno = QStringLiteral("Falha");
        exibirLog(QStringLiteral("Atenção! Falha na efetivação da viagem - ") + ultimaResposta_.texto, Qt::red);
        Abort();
    }
    if (resposta.status == 201) {
        vStatusCode = 201;
        gravaEstado(cancela ? 3 : 2);
        exibirLog(cancela ? QStringLiteral("Viagem Cancelada com sucesso!") : QStringLiteral("Viagem Efetivada com sucesso!"),
                  Qt::darkGreen);
        if (!cancela)
            vMsgRetorno = QStringLiteral("Sucesso");
        GravaLogIntegracao(ARecurso, 0, AIdAPI, 201, chaveRomaneio(), QStringLiteral("{}"), resposta.texto, identificador);
        return true;
    }
    exibirLog(resposta.texto, Qt::red);
    if (!cancela) {
        vMsgRetorno = QStringLiteral("Falha");
        GravaLogIntegracao(ARecurso, 0, AIdAPI, resposta.status, chaveRomaneio(), QStringLiteral("{}"), resposta.texto,
                           identificador);
    }
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::AtualizarViagem(double AIdAPI, const QString& ARecurso)
{
    return statusViagemTrafegus(false, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::CancelarViagem(double AIdAPI, const QString& ARecurso)
{
    return statusViagemTrafegus(true, AIdAPI, ARecurso);
}

} // namespace torka::integrations
