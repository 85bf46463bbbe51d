// ApisulLog: the load registered as an SMP (departure, kind of operation, shipper and
// carrier, the tractor with its tracker and the trailers, the driver, the company as the
// first stop and every delivery place with its cargo). The SMP the service gives is kept
// on the load as "number/year" with state 7. The request is copied to the hidden memo and
// the log with the token left out. One workstation at a time registers a load (the claim of
// the console's senders on the load's row), so two never register two SMPs for one trip.
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "integrations/console/ReservaLinha.h"
#include "integrations/soap/ApisulLogProd.h"
#include "integrations/trafegus/LocaisRomaneio.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace torka::integrations {

using net::soap::SoapObject;

namespace {

const QColor kAzul(0, 0, 255);

// The load's claim while it is registered; one not renewed for ten minutes (a run killed
// half-way) is taken over, well past the call's time-out.
const ColunasReserva kReservaApisul{"torka_ven.romaneio", "sequencial_romaneio", "reservado_apisul_por", "reservado_apisul_em"};
constexpr double kMinutosReservaApisul = 10;

const char* const kSqlRomaneioApisul = R"SQL(SELECT r.data_saida, r.horario_saida, r.observacoes, r.id_tipo_operacao_transp,
       e.uf, t.cgc transportadora_cnpj
  FROM torka_ven.romaneio r, torka_fis.empresa e, torka_ven.transportadora t
 WHERE r.codigo_empresa = :codigo_empresa
   AND r.sequencial_romaneio = :sequencial_romaneio
   AND e.codigo_empresa = r.codigo_empresa
   AND t.sequencial_transportadora(+) = r.sequencial_transportadora)SQL";

const char* const kSqlTipoOperacao = R"SQL(SELECT codigo_integracao_apisullog
  FROM torka_ven.tipo_operacao_transp
 WHERE id_tipo_operacao_transp = :id_tipo_operacao_transp)SQL";

// The load's plates (blanks and "-" removed) with its vehicle's tracker and fleet type.
const char* const kSqlVeiculos = R"SQL(SELECT REPLACE(REPLACE(r.placa_veiculo, ' ', ''), '-', '') placa_veiculo,
       REPLACE(REPLACE(r.placa_carreta, ' ', ''), '-', '') placa_carreta,
       REPLACE(REPLACE(r.placa_carreta2, ' ', ''), '-', '') placa_carreta2,
       e.rastreador, e.id_fabricante, e.id_tipo_comunicacao, tf.descricao tipofrota, t.cgc transportadora_cnpj
  FROM torka_ven.romaneio r, torka_fro.equipamento e, torka_fro.tipo_frota tf, torka_ven.transportadora t
 WHERE r.codigo_empresa = :codigo_empresa
   AND r.sequencial_romaneio = :sequencial_romaneio
   AND e.codigo_equipamento(+) = r.codigo_veiculo
   AND tf.id_tipo_frota(+) = e.id_tipo_frota
   AND t.sequencial_transportadora(+) = r.sequencial_transportadora)SQL";

const char* const kSqlMotorista = R"SQL(SELECT f.nome motorista_nome, en.cpf_cnpj cpf_cnpj_moto,
       CASE WHEN en.tipo_entidade = 'J' THEN 2 ELSE 1 END tipomotorista
  FROM torka_ven.romaneio r, torka_rh.funcionario f, torka_ven.entidade en
 WHERE r.codigo_empresa = :codigo_empresa
   AND r.sequencial_romaneio = :sequencial_romaneio
   AND f.codigo_funcionario = r.codigo_motorista
   AND en.id_entidade(+) = f.id_entidade)SQL";

const char* const kSqlEmpresa = R"SQL(SELECT codigo_empresa, razao_social, endereco, numero, cidade, uf, cep
  FROM torka_fis.empresa
 WHERE codigo_empresa = :codigo_empresa)SQL";

const char* const kSqlValorPedido = R"SQL(SELECT NVL(SUM(valor_total), 0) valor
  FROM torka_mat.nota_saida
 WHERE sequencial_pedido = :sequencial_pedido)SQL";

QString campo(const db::Query& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }

void abre(db::Query& q, const char* sql, int empresa, double romaneio)
{
    q.SQL().SetText(QString::fromUtf8(sql));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    if (romaneio)
        q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
    q.Open();
}

struct Parada {
    QString codigo, nome, endereco, municipio, estado, cep, valor;
};

void adicionaParada(SoapObject& smp, const Parada& p, bool primeira)
{
    SoapObject& ponto = smp.New("Pontos");
    ponto.Set("Identificador", p.codigo + QStringLiteral(" - ") + p.nome);
    ponto.Set("Apelido", p.nome);
    ponto.Set("Endereco", p.endereco);
    ponto.Set("Cidade", p.municipio);
    ponto.Set("Estado", p.estado);
    ponto.Set("Pais", "BR");
    ponto.Set("CEP", p.cep);
    ponto.Set("TempoPermanencia", qint32(1));
    ponto.Set("IdTipoPontoSMP", qint32(primeira ? 1 : 2));
    if (primeira)
        return;
    SoapObject& carga = ponto.New("Cargas");
    carga.Set("Projeto", "DEMAIS PERCURSOS");
    carga.Set("TipoCarga", "DIVERSOS");
    carga.Set("ValorCarga", net::soap::Decimal::FromText(QString(p.valor).replace(u',', u'.')));
}

} // namespace

void TF_IntegracaoMonitoramentoViagens::preencheSmp(SoapObject& smp)
{
    db::Query romaneio;
    abre(romaneio, kSqlRomaneioApisul, vCodigoEmpresa, vSequencialRomaneio);
    const QString partida = romaneio.FieldByName(QStringLiteral("data_saida")).AsDateTime().toQDate().toString(u"yyyy-MM-dd") +
                            u'T' +
                            (romaneio.FieldByName(QStringLiteral("horario_saida")).IsNull()
                                 ? QString()
                                 : romaneio.FieldByName(QStringLiteral("horario_saida")).AsDateTime().toQDateTime().time().toString(u"HH:mm:ss"));
    smp.Set("DataInicioViagem", net::soap::ReadDateTime(partida));
    db::Query tipo;
    tipo.SQL().SetText(QString::fromUtf8(kSqlTipoOperacao));
    tipo.ParamByName(QStringLiteral("id_tipo_operacao_transp")).SetAsInteger(romaneio.FieldByName(QStringLiteral("id_tipo_operacao_transp")).AsInteger());
    tipo.Open();
    smp.Set("IdTipoOperacao", qint32(tipo.IsEmpty() ? 0 : tipo.Fields(0).AsInteger()));
    smp.Set("CNPJEmbarcador", Q_Parametros.FieldByName(QStringLiteral("cnpj_embarcador_apisullog")).AsString());
    smp.Set("CNPJTransportadora", campo(romaneio, "transportadora_cnpj"));
    smp.Set("Observacao", campo(romaneio, "observacoes"));

    db::Query veiculos;
    abre(veiculos, kSqlVeiculos, vCodigoEmpresa, vSequencialRomaneio);
    for (const char* coluna : {"placa_veiculo", "placa_carreta", "placa_carreta2"}) {
        if (veiculos.IsEmpty() || veiculos.FieldByName(QString::fromLatin1(coluna)).IsNull())
            continue;
        const bool trator = coluna == std::string_view("placa_veiculo");
        SoapObject& v = smp.New("Veiculos");
        v.Set("EmitenteCNPJ", campo(veiculos, "transportadora_cnpj"));
        v.Set("IdTipoClassificacao", qint32(trator ? 1 : 2));
        v.Set("TipoVeiculo", campo(veiculos, "tipofrota"));
        v.Set("IdPerfil", qint32(1));
        v.Set("IdTipoFaturamento", qint32(2));
        v.Set("Placa", campo(veiculos, coluna));
        v.Set("Autonomo", true);
        if (trator) {
            SoapObject& r = v.New("Rastreadores");
            r.Set("IdFabricante", qint32(veiculos.FieldByName(QStringLiteral("id_fabricante")).AsInteger()));
            r.Set("EmitenteCNPJ", campo(veiculos, "transportadora_cnpj"));
            r.Set("Numero", campo(veiculos, "rastreador"));
            r.Set("IdTipoComunicacao", qint32(veiculos.FieldByName(QStringLiteral("id_tipo_comunicacao")).AsInteger()));
        }
    }

    db::Query motoristas;
    for (abre(motoristas, kSqlMotorista, vCodigoEmpresa, vSequencialRomaneio); !motoristas.Eof(); motoristas.Next()) {
        SoapObject& m = smp.New("Motoristas");
        m.Set("Nome", campo(motoristas, "motorista_nome"));
        m.Set("IdTipoMotorista", qint32(1));
        m.Set("NumeroDocumento", campo(motoristas, "cpf_cnpj_moto"));
        m.Set("IdTipoDocumento", qint32(motoristas.FieldByName(QStringLiteral("tipomotorista")).AsInteger()));
    }

    // The company first, then the delivery places from the last loaded to the first.
    db::Query empresa;
    abre(empresa, kSqlEmpresa, vCodigoEmpresa, 0);
    if (!empresa.IsEmpty())
        adicionaParada(smp,
                       {campo(empresa, "codigo_empresa"), campo(empresa, "razao_social"),
                        campo(empresa, "endereco") + u',' + campo(empresa, "numero"), campo(empresa, "cidade"),
                        campo(empresa, "uf"), campo(empresa, "cep"), {}},
                       true);
    const auto locais = locaisDoRomaneio(vSequencialRomaneio, vCodigoEmpresa);
    for (auto l = locais.rbegin(); l != locais.rend(); ++l) {
        double valor = 0;
        db::Query nota;
        nota.SQL().SetText(QString::fromUtf8(kSqlValorPedido));
        for (const QString& pedido : l->pedidos) {
            nota.Close();
            nota.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido.toDouble());
            nota.Open();
            valor += nota.Fields(0).AsFloat();
        }
        adicionaParada(smp, {l->codigoCliente, l->razaoSocial, l->endereco, l->municipio, l->estado, l->cep, FloatToStr(valor)},
                       false);
    }
}

void TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick(QObject*)
{
    if (smpGuardado().ano) {
        exibirLog(QStringLiteral("Romaneio já possui SMP"), Qt::darkGreen);
        return;
    }
    auto falhou = [this](const QString& mensagem) {
        const QString texto = QStringLiteral("Erro: ") + mensagem;
        exibirLog(texto, Qt::red);
        logSmp(500, QStringLiteral("InsereSMP"), mmRequest->toPlainText(), texto);
    };
    try {
        // One workstation registers a load: the claim on its row, then the stored SMP read
        // again under it (another workstation may have registered it meanwhile).
        ReservaLinha reserva(kReservaApisul, vSequencialRomaneio, kMinutosReservaApisul);
        if (!reserva.Toma()) {
            exibirLog(QStringLiteral("O romaneio %1 já está sendo enviado à ApisulLog por outra estação.").arg(chaveRomaneio()), kAzul);
            return;
        }
        if (smpGuardado().ano) {
            exibirLog(QStringLiteral("Romaneio já possui SMP"), Qt::darkGreen);
            return;
        }
        exibirLog(QStringLiteral("Enviando Romaneio:") + chaveRomaneio(), Qt::black);
        tokenApisul();
        if (!HTTPRIO)
            HTTPRIO = componenteSmp();
        else
            soap::RegistraApisulLogProd();
        auto servico = soap::CriaClienteSMP(false, {}, HTTPRIO);
        if (!servico)
            throw Exception(QStringLiteral("ISMP not registered"));
        auto pedido = servico->Parameters("InsereSMP");
        pedido->Set("token", token);
        preencheSmp(pedido->New("smp"));
        std::unique_ptr<SoapObject> chamada;
        try {
            // The copy kept is the one without the token: its element written empty.
            static const QRegularExpression semToken(QStringLiteral("(<(?:\\w+:)?token>)[^<]*(</)"));
            mmRequest->setPlainText(QString::fromUtf8(servico->CopiaPedido(*pedido)).replace(semToken, QStringLiteral("\\1\\2")));
            chamada = servico->Call(*pedido);
        } catch (const Exception& e) {
            falhou(e.Message());
            return;
        }
        const SoapObject* resposta = chamada ? chamada->Object("InsereSMPResult") : nullptr;
        if (!resposta) {
            falhou(QStringLiteral("Sem resposta de InsereSMP"));
            return;
        }
        if (!resposta->Boolean("TransacaoOk")) {
            errosSmp(*resposta);
            logSmp(400, QStringLiteral("InsereSMP"), mmRequest->toPlainText());
            return;
        }
        const auto& sucessos = resposta->Objects("MensagensSucesso");
        for (const auto& m : sucessos)
            if (m)
                exibirLog(QStringLiteral("Código: %1 - %2").arg(m->Int("Codigo")).arg(m->String("Mensagem")), Qt::darkGreen);
        if (!sucessos.empty()) {
            gravaSmp(QStringLiteral("7"),
                     QStringLiteral("%1/%2").arg(resposta->Int("NumeroSMP")).arg(resposta->Int("AnoSMP")));
            // The e-document managers read by it that the trip went to the provider.
            vViagemFaturada = true;
        }
        for (const auto& m : resposta->Objects("MensagensAviso"))
            if (m)
                exibirLog(QStringLiteral("Código: %1 - %2").arg(m->Int("Codigo")).arg(m->String("Mensagem")), kAzul);
        exibirLog(QStringLiteral("SMP Inserido"), Qt::darkGreen);
        logSmp(200, QStringLiteral("InsereSMP"), mmRequest->toPlainText());
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        falhou(e.Message());
    }
}

} // namespace torka::integrations
