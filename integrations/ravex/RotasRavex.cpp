// The import of the routes Ravex planned since the last import: each route becomes one
// load of the company with the vehicle of its plate, its import record and its orders
// linked to it. Both answers are read before any write; each route is then written in
// one transaction of its own (import record, load, order links, order updates, log
// lines), so a failure or a kill leaves no half-made load. A route already imported
// (by an earlier run or another workstation) finds its load and adds only the orders
// not yet on it: a route imported twice is one load. The import's pointer moves only
// after every route of the answer was imported whole; a plate of no active vehicle
// leaves its inconsistency row and stops the import.
#include "integrations/ravex/RavexRest.h"

#include "core/U_TORKA.h"
#include "integrations/console/ConsoleIntegracao.h"
#include "integrations/trip_monitoring/CamposJson.h"
#include "integrations/console/LeituraJson.h"
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace torka::integrations {

namespace {

const OperacaoRavex kRotas{"Localizando Rotas", "obterRotas", "Atualização de Rotas Pendente", "Atenção! Falha na Atualização de Rotas",
                           "", FalhaRavex::Abort, FalhaRavex::Abort, FalhaRavex::Abort, nullptr};
const OperacaoRavex kItensRota{"Localizando Ítens Rotas...", "obterItensRotas", "Atualização de Ítens Rotas Pendente",
                               "Atenção! Falha na Atualização de Ítens Rotas - ", ", verifique no console de integração",
                               FalhaRavex::Abort, FalhaRavex::Abort, FalhaRavex::Abort, nullptr};

QJsonArray listaDados(const QString& texto)
{
    QString motivo;
    const auto objeto = LeObjetoJson(texto, &motivo);
    if (!objeto)
        throw Exception(motivo + QStringLiteral(": ") + CortaTexto(texto, 500));
    if (!objeto->value(QStringLiteral("data")).isArray())
        throw Exception(QStringLiteral("Resposta sem a lista \"data\": ") + CortaTexto(texto, 500));
    return objeto->value(QStringLiteral("data")).toArray();
}

QString textoObjeto(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// A number of an answer: a JSON number, or a text in the library's number format
// (anything else raises).
double numeroDaResposta(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble();
    return StrToFloat(v.toString());
}

double numeroTexto(const QString& t) { return StrToFloat(t); }

// A member of the route: its own when it has it, else the first of that name found in it.
QString membroRota(const QJsonObject& rota, const QString& nome)
{
    const QJsonValue v = rota.value(nome);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return FloatToStr(v.toDouble());
    return CampoJsonTexto(textoObjeto(rota), nome);
}

QString momentoRavex(const QString& ponteiro)
{
    const auto momento = LePonteiro(ponteiro);
    return momento ? DataHoraRavex(momento->toQDateTime()) : QString();
}

void executaSql(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    db::Query q;
    q.SQL().SetText(sql);
    parametros(q);
    q.ExecSQL();
}

bool existe(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    db::Query q;
    q.SQL().SetText(sql);
    parametros(q);
    q.Open();
    return !q.IsEmpty();
}

} // namespace

QString RavexRest::fretePadrao()
{
    if (Roteirizacao.fretePadrao)
        return *Roteirizacao.fretePadrao;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT frete_padrao FROM torka_ven.parametros WHERE codigo_empresa = :empresa"));
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(f_.vCodigoEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

int RavexRest::localizarVeiculoPorPlaca(const QString& placa, double empresa, double romaneio)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT e.codigo_equipamento FROM torka_fro.equipamento e\n"
        " WHERE e.ativo_inativo = 'A'\n"
        "   AND REPLACE(TRIM(REPLACE(e.placa, '-', ' ')), ' ', '') = REPLACE(TRIM(REPLACE(:placa, '-', ' ')), ' ', '')\n"
        " ORDER BY e.codigo_equipamento"));
    q.ParamByName(QStringLiteral("placa")).SetAsString(placa);
    q.Open();
    if (!q.IsEmpty())
        return q.Fields(0).AsInteger();
    q.Close();
    // The inconsistency stays, whatever becomes of the import.
    const double id = f_.Sequence(QStringLiteral("torka_ven.sq_retorno_roteirizador_incon"));
    executaSql(QStringLiteral("INSERT INTO torka_ven.retorno_roteirizador_inconsis (id_inconsistencia, sequencial_romaneio,\n"
                           "       descricao_inconsistencia, codigo_empresa, data_importacao, sequencial_pedido, placa)\n"
                           "VALUES (:id, :romaneio, :descricao, :empresa, SYSDATE, 0, :placa)"),
            [&](db::Query& i) {
                i.ParamByName(QStringLiteral("id")).SetAsFloat(id);
                i.ParamByName(QStringLiteral("romaneio")).SetAsFloat(romaneio);
                i.ParamByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("Veículo não cadastrado."));
                i.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
                i.ParamByName(QStringLiteral("placa")).SetAsString(placa);
            });
    f_.exibirLog(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"), Qt::red);
    Abort();
}

bool RavexRest::pedidoNaoPertenceEmpresa(double empresa, double pedido)
{
    const bool recusa = !existe(
        QStringLiteral("SELECT 1 FROM torka_ven.pedido WHERE sequencial_pedido = :pedido AND codigo_empresa = :empresa"),
        [&](db::Query& q) {
            q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
            q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
        });
    if (recusa)
        f_.exibirLog(QStringLiteral("Pedido não é da empresa corrente"), Qt::red);
    return recusa;
}

bool RavexRest::pedidoVinculadoRomaneio(double empresa, double pedido)
{
    const bool recusa = existe(QStringLiteral("SELECT p.sequencial_romaneio FROM torka_ven.pedido p, torka_ven.romaneio r\n"
                                              " WHERE p.sequencial_pedido = :pedido AND p.codigo_empresa = :empresa\n"
                                              "   AND r.sequencial_romaneio = p.sequencial_romaneio"),
                               [&](db::Query& q) {
                                   q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
                                   q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
                               });
    if (recusa)
        f_.exibirLog(QStringLiteral("Pedido já está vinculado a um romaneio"), Qt::red);
    return recusa;
}

bool RavexRest::pedidoCancelado(double empresa, double pedido, double romaneio)
{
    const bool pula = existe(QStringLiteral("SELECT 1 FROM torka_ven.pedido WHERE sequencial_pedido = :pedido\n"
                                            "   AND codigo_empresa = :empresa AND situacao IN ('C', 'R')"),
                             [&](db::Query& q) {
                                 q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
                                 q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
                             });
    if (pula)
        f_.exibirLog(QStringLiteral("O Pedido ") + FloatToStr(pedido) + QStringLiteral(" está cancelado e não será vinculado ao Romaneio ") +
                         FloatToStr(romaneio),
                     Qt::red);
    return pula;
}

void RavexRest::importaRota(double AIdAPI, const QString& rota, const QString& itens, bool& recusou)
{
    const QJsonObject objeto = LeObjetoJson(rota).value_or(QJsonObject());
    const QString placa = CampoJsonTexto(textoObjeto(objeto.value(QStringLiteral("veiculo")).toObject()), QStringLiteral("Placa"));
    const double km = numeroTexto(membroRota(objeto, QStringLiteral("distanciaAjustadaemMetros"))) / 1000;
    QString frete = fretePadrao();
    if (frete.isEmpty())
        frete = QStringLiteral("0");
    const int veiculo = codigoVeiculoRota_;
    const QJsonArray pedidos = listaDados(itens);
    const QString chave = CampoJsonTexto(itens, QStringLiteral("id"));
    const double empresa = f_.vCodigoEmpresa;

    db::Query achada;
    achada.SQL().SetText(QStringLiteral("SELECT sequencial_romaneio, id_retorno_roteirizador FROM torka_ven.romaneio\n"
                                        " WHERE codigo_empresa = :empresa AND id_integracao_ravex = :rota"));
    achada.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    achada.ParamByName(QStringLiteral("rota")).SetAsString(vIdRota);
    achada.Open();
    double idRetorno = 0;
    if (!achada.IsEmpty()) {
        f_.vSequencialRomaneio = achada.Fields(0).AsFloat();
        idRetorno = achada.Fields(1).AsFloat();
        achada.Close();
        f_.exibirLog(QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" já importada no Romaneio ") +
                         FloatToStr(f_.vSequencialRomaneio),
                     Qt::blue);
    } else {
        achada.Close();
        f_.vSequencialRomaneio = f_.Sequence(QStringLiteral("torka_ven.sq_romaneio"));
        idRetorno = f_.Sequence(QStringLiteral("torka_ven.sq_retorno_roteirizador"));
        executaSql(QStringLiteral("INSERT INTO torka_ven.retorno_roteirizador (id_retorno_roteirizador, codigo_empresa,\n"
                               "       data_importacao, nome_arquivo, situacao)\n"
                               "VALUES (:id, :empresa, SYSDATE, 'Retorno Integração RAVEX', 'F')"),
                [&](db::Query& q) {
                    q.ParamByName(QStringLiteral("id")).SetAsFloat(idRetorno);
                    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
                });
        executaSql(QStringLiteral(
                    "INSERT INTO torka_ven.romaneio (id_integracao_ravex, id_retorno_roteirizador, sequencial_romaneio,\n"
                    "       codigo_empresa, exportacao, tipo_transporte, expedido, liberado, valor_frete, local_expedicao,\n"
                    "       possui_romaneio_transbordo, codigo_modalidade_frete, frete, data, data_saida, km_final, km_inicial,\n"
                    "       vale, sobra, em_expedicao, impresso_faturamento, impresso_estoque, nao_possui_bo, nao_possui_cheque,\n"
                    "       pagar_descarga, pagar_entrega, despesa_adicional_frete, expedicao_palm, usuario_visto,\n"
                    "       codigo_veiculo, valor_pedagio, km_total_viagem_roteirizacao)\n"
                    "VALUES (:rota, :retorno, :romaneio, :empresa, 0, 'PR', 0, 1, 0, 'L', 0, :frete, 'E', SYSDATE, SYSDATE,\n"
                    "        :km, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :usuario, :veiculo, 0, :km)"),
                [&](db::Query& q) {
                    q.ParamByName(QStringLiteral("rota")).SetAsString(vIdRota);
                    q.ParamByName(QStringLiteral("retorno")).SetAsFloat(idRetorno);
                    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(f_.vSequencialRomaneio);
                    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
                    q.ParamByName(QStringLiteral("frete")).SetAsString(frete);
                    q.ParamByName(QStringLiteral("km")).SetAsFloat(km);
                    q.ParamByName(QStringLiteral("usuario")).SetAsString(RetornaUsuario());
                    q.ParamByName(QStringLiteral("veiculo")).SetAsInteger(veiculo);
                });
    }
    vidRetornoRoteirizador = idRetorno;

    const QString itensRecurso = QStringLiteral("obterItensRota");
    double ordem = 0;
    for (const QJsonValue& elemento : pedidos) {
        const QJsonObject pedido = elemento.toObject().value(QStringLiteral("pedido")).toObject();
        const double numeroPedido = numeroDaResposta(pedido.value(QStringLiteral("numero")));
        const QJsonValue posicao = pedido.value(QStringLiteral("ordemCarregamento"));
        if (!posicao.isNull() && !posicao.isUndefined())
            ordem = numeroDaResposta(posicao);
        // An order already on this route's load was linked by an earlier import.
        if (existe(QStringLiteral("SELECT 1 FROM torka_ven.pedido WHERE sequencial_pedido = :pedido AND sequencial_romaneio = :romaneio"),
                   [&](db::Query& q) {
                       q.ParamByName(QStringLiteral("pedido")).SetAsFloat(numeroPedido);
                       q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(f_.vSequencialRomaneio);
                   }))
            continue;
        if (pedidoNaoPertenceEmpresa(empresa, numeroPedido) || pedidoVinculadoRomaneio(empresa, numeroPedido)) {
            recusou = true;
            log(itensRecurso, AIdAPI, f_.vStatusCode, chave, QString(), itens, QStringLiteral("Atualização de Ítens Rotas Pendente"));
            continue;
        }
        if (pedidoCancelado(empresa, numeroPedido, f_.vSequencialRomaneio)) {
            log(itensRecurso, AIdAPI, f_.vStatusCode, chave, QString(), itens,
                QStringLiteral("O Pedido ") + FloatToStr(numeroPedido) + QStringLiteral(" está cancelado e não será vinculado ao Romaneio ") +
                    FloatToStr(f_.vSequencialRomaneio));
            continue;
        }
        const double idLigacao = f_.Sequence(QStringLiteral("torka_ven.sq_retorno_roteirizador_pedido"));
        executaSql(QStringLiteral("INSERT INTO torka_ven.retorno_roteirizador_pedido (id_retorno_roteirizador_pedido,\n"
                               "       id_retorno_roteirizador, codigo_empresa, placa, ordem_carregamento, sequencial_pedido)\n"
                               "VALUES (:id, :retorno, :empresa, :placa, :ordem, :pedido)"),
                [&](db::Query& q) {
                    q.ParamByName(QStringLiteral("id")).SetAsFloat(idLigacao);
                    q.ParamByName(QStringLiteral("retorno")).SetAsFloat(idRetorno);
                    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
                    q.ParamByName(QStringLiteral("placa")).SetAsString(placa);
                    q.ParamByName(QStringLiteral("ordem")).SetAsFloat(ordem);
                    q.ParamByName(QStringLiteral("pedido")).SetAsFloat(numeroPedido);
                });
        executaSql(QStringLiteral("UPDATE torka_ven.pedido SET sequencial_romaneio = :romaneio, usuario_inclusao_romaneio = :usuario,\n"
                               "       data_inclusao_romaneio = SYSDATE\n"
                               " WHERE sequencial_pedido = :pedido"),
                [&](db::Query& q) {
                    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(f_.vSequencialRomaneio);
                    q.ParamByName(QStringLiteral("usuario")).SetAsString(RetornaUsuario());
                    q.ParamByName(QStringLiteral("pedido")).SetAsFloat(numeroPedido);
                });
        log(itensRecurso, AIdAPI, f_.vStatusCode, chave, QString(), itens, QStringLiteral("Atualização de Ítens Rotas Concluído"));
    }
}

QString RavexRest::buscaItensRota(double AIdAPI, const QString& ARecurso)
{
    const QString rota = vIdRota;
    const Troca t = troca(kItensRota, AIdAPI, ARecurso, "GET", [&rota](const QString& r) {
        return ComValores(r, {{QStringLiteral(":id_rota"), rota}});
    }, "{}");
    if (!t.aceita)
        falhou(kItensRota, FalhaRavex::Abort, t.status, t.corpo, t.texto);
    f_.vStatusCode = t.status;
    return t.texto;
}

bool RavexRest::obterRotas(double AIdAPI, const QString& ARecurso)
{
    f_.exibirLog(QString::fromUtf8(kRotas.primeiraLinha), Qt::black);
    const RecursoConsole recurso = f_.recursoDaOperacao(AIdAPI, ARecurso, QString::fromUtf8(kRotas.nomeReportado));
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    int status = 0;
    QString corpo = QStringLiteral("{}");
    try {
        const QDate amanha = DataServidor().toQDateTime().date().addDays(1);
        const QString url = recurso.recurso + QStringLiteral("pDataInicial=") + momentoRavex(recurso.ponteiro) +
                            QStringLiteral("&pDataFinal=") + DataHoraRavex(QDateTime(amanha, QTime(0, 0)));
        const auto resposta = f_.executa("GET", url, "{}");
        status = resposta.status;
        const QString chave = CampoJsonTexto(resposta.texto, QStringLiteral("id"));
        if (status != 200 || CampoJsonTexto(resposta.texto, QStringLiteral("success")) != u"true") {
            log(ARecurso, AIdAPI, status, chave, corpo, resposta.texto, QStringLiteral("Rotas Pendente"));
            throw Exception(QStringLiteral("Rotas não aceitas"));
        }
        f_.vStatusCode = status;
        const QJsonArray rotas = listaDados(resposta.texto);
        QString identificadorFinal;
        if (rotas.isEmpty()) {
            f_.exibirLog(QStringLiteral("Nenhuma Roteirização Disponível..."), Qt::blue);
            identificadorFinal = QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída...");
        } else {
            f_.exibirLog(QStringLiteral("Rotas Localizadas"), Qt::black);
            for (const QJsonValue& r : rotas) {
                f_.exibirLog(QStringLiteral("Iniciando Roteirização"), Qt::black);
                const QString rota = textoObjeto(r.toObject());
                const QString placa =
                    CampoJsonTexto(textoObjeto(r.toObject().value(QStringLiteral("veiculo")).toObject()), QStringLiteral("Placa"));
                // A distance that is not a number fails the import before anything of the route is read.
                numeroTexto(membroRota(r.toObject(), QStringLiteral("distanciaAjustadaemMetros")));
                vIdRota = membroRota(r.toObject(), QStringLiteral("id"));
                // The number a load of an unknown plate would have had names its inconsistency.
                codigoVeiculoRota_ = localizarVeiculoPorPlaca(
                    placa, f_.vCodigoEmpresa, f_.Sequence(QStringLiteral("torka_ven.sq_romaneio")));
                const QString itens = buscaItensRota(AIdAPI, QStringLiteral("obterItensRota"));
                bool recusou = false;
                // The write lock is taken at the start, so a second workstation importing the
                // same route waits here and then finds the load this one made.
                base.StartTransaction();
                try {
                    importaRota(AIdAPI, rota, itens, recusou);
                    base.Commit();
                } catch (...) {
                    base.Rollback();
                    throw;
                }
                if (recusou)
                    return true;
                identificadorFinal = QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída...");
                f_.exibirLog(identificadorFinal, kVerdeRavex);
            }
            MovePonteiroRecurso(recurso.idRecurso, f_.Agora());
        }
        log(ARecurso, AIdAPI, status, chave, corpo, resposta.texto, identificadorFinal);
        return true;
    } catch (const EAbort&) {
        falhaRotas(status, corpo);
    } catch (const Exception&) {
        falhaRotas(status, corpo);
    }
    return false;
}

void RavexRest::ProcessaRetorno(double AIdAPI)
{
    importacaoFalhou_ = false;
    obterRotas(AIdAPI, QStringLiteral("obterRotas"));
}

void RavexRest::PonteiroDepoisDaFalha(double AIdAPI, const std::optional<QString>& antes)
{
    // The failure row of the import is written under its resource, which moves that
    // resource's pointer like any logged call; a failed import must leave it, or the routes
    // it did not import would never be asked for again. Putting it back over a pointer
    // another workstation moved meanwhile only asks again for routes already imported,
    // which find their loads.
    if (!importacaoFalhou_ || !antes)
        return;
    const auto linha = BuscaRecurso(AIdAPI, QStringLiteral("obterRotas"));
    if (!linha)
        return;
    executaSql(QStringLiteral("UPDATE torka_mat.integracao_recurso SET ponteiro_integracao = :antes\n"
                              " WHERE id_integracao_recurso = :id"),
               [&](db::Query& q) {
                   q.ParamByName(QStringLiteral("antes")).SetAsString(*antes);
                   q.ParamByName(QStringLiteral("id")).SetAsFloat(linha->idRecurso);
               });
}

void RavexRest::falhaRotas(int status, const QString& corpo)
{
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    if (base.InTransaction())
        base.Rollback();
    f_.vStatusCode = status;
    f_.vRecurso = QStringLiteral("obterRotas");
    f_.vJsonEnvio = corpo;
    f_.vIdentificador = QString::fromUtf8(kRotas.pendente);
    f_.exibirLog(QString::fromUtf8(kRotas.falhaPrefixo), Qt::red);
    importacaoFalhou_ = true;
    Abort();
}

} // namespace torka::integrations
