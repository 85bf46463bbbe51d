#include "registry/entities/representatives/AgentesCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/representatives/RegrasAgente.h"
#include "registry/entities/GravacaoNaTransacao.h"

namespace torka::registry {

namespace {

constexpr Periodicidade kPeriodicidades[] = {
    {"S", "Semanal", true, false, false},  {"B", "Bi-Semanal", true, true, false}, {"Q", "Quinzenal", true, false, false},
    {"M", "Mensal", false, false, true},   {"D", "Diário", false, false, false},
};
constexpr const char* kDias[] = {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira",
                                 "Sábado"};

const char* const kVisita = "PERIODICIDADE_VISITA, ROTA_VISITA, SEQUENCIA_VISITA, MEDIA_COMPRA, LIMITE_PEDIDO, DIA_VISITA, "
                            "DIA_VISITA2, DIA_MES_VISITA";

// The day name of a day column, as the list shows it.
QString NomesDosDias(const char* coluna)
{
    QString d = QStringLiteral("DECODE(CR.%1").arg(QLatin1String(coluna));
    for (int i = 0; i < 7; ++i)
        d += QStringLiteral(", %1, '%2'").arg(i + 1).arg(QString::fromUtf8(kDias[i]));
    return d + u')';
}

// The agent of the client's region (a counted link of the agent to it): his name.
const char* const kAgenteDaRegiao =
    "SELECT R.CODIGO_REPRESENTANTE, R.NOME_FANTASIA, R.CGC_CPF FROM TORKA_FIN.REPRESENTANTE R JOIN "
    "TORKA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND "
    "RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0 JOIN TORKA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = "
    "RR.SEQUENCIAL_REGIAO_VENDA WHERE RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO";

} // namespace

const Periodicidade* PeriodicidadeDe(const QString& valor)
{
    for (const Periodicidade& p : kPeriodicidades)
        if (valor == QLatin1String(p.valor))
            return &p;
    return nullptr;
}

int DiaDaSemana(const QString& nome)
{
    for (int i = 0; i < 7; ++i)
        if (nome == QString::fromUtf8(kDias[i]))
            return i + 1;
    return 0;
}

QString NomeDoDia(int dia) { return dia >= 1 && dia <= 7 ? QString::fromUtf8(kDias[dia - 1]) : QString(); }

AgentesCliente::AgentesCliente(CadastroEntidade& e) : mostra(MostraRecusa), entidade(e)
{
    qryAgentes.Name = QStringLiteral("Q_ClienteRepresentante");
    qryAgentes.SetDatabaseName(QStringLiteral("Data_Base"));
    qryAgentes.SQL().SetText(
        QStringLiteral("SELECT CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE, %1, "
                       "CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO, R.NOME_FANTASIA FANTASIA, %2 DESC_DIA_VISITA, %3 "
                       "DESC_DIA_VISITA2, DECODE(CR.PERIODICIDADE_VISITA, 'S', 'Semanal', 'B', 'Bi-Semanal', 'Q', "
                       "'Quinzenal', 'M', 'Mensal', 'D', 'Diário') DESCRICAO_PERIODICIDADE FROM "
                       "TORKA_FIN.CLIENTE_REPRESENTANTE CR LEFT JOIN TORKA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = "
                       "CR.CODIGO_REPRESENTANTE WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CR.DATA_EXCLUSAO IS NULL "
                       "ORDER BY CR.CODIGO_REPRESENTANTE")
            .arg(QString::fromLatin1(kVisita).replace(QStringLiteral(", "), QStringLiteral(", CR.")).prepend(u"CR."_qs),
                 NomesDosDias("DIA_VISITA"), NomesDosDias("DIA_VISITA2")));
    qryAgentes.SetCachedUpdates(true);
    qryAgentes.SetUpdateObject(&updAgentes);
    const QString visita = QString::fromLatin1(kVisita);
    QString parametros = visita;
    parametros.replace(QStringLiteral(", "), QStringLiteral(", :")).prepend(u':');
    QStringList atribuicoes;
    for (const QString& c : visita.split(QStringLiteral(", ")))
        atribuicoes << c + QStringLiteral(" = :") + c;
    updAgentes.InsertSQL().SetText(
        QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, "
                       "CODIGO_REPRESENTANTE, %1) VALUES (:ID_CLIENTE_REPRESENTANTE, :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE, "
                       "%2)")
            .arg(visita, parametros));
    updAgentes.ModifySQL().SetText(QStringLiteral("UPDATE TORKA_FIN.CLIENTE_REPRESENTANTE SET %1 WHERE "
                                                  "ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE")
                                       .arg(atribuicoes.join(QStringLiteral(", "))));
    // A link is never deleted: its removal is stamped.
    updAgentes.DeleteSQL().SetText(QStringLiteral("UPDATE TORKA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE, "
                                                  "USUARIO_EXCLUSAO = USER WHERE ID_CLIENTE_REPRESENTANTE = "
                                                  ":OLD_ID_CLIENTE_REPRESENTANTE"));
    qryAgentes.OnNewRecord = [this](db::Dataset&) {
        qryAgentes.FieldByName(QStringLiteral("ID_CLIENTE_REPRESENTANTE"))
            .SetValue(Variant(ProximoSequencial(QStringLiteral("torka_fin.sq_cliente_representante"))));
        qryAgentes.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(Variant(cliente_));
    };
    // The day names shown become the day numbers stored.
    qryAgentes.BeforePost = [this](db::Dataset&) {
        for (const char* c : {"DIA_VISITA", "DIA_VISITA2"}) {
            const int dia = DiaDaSemana(qryAgentes.FieldByName(QStringLiteral("DESC_") + QLatin1String(c)).AsString());
            qryAgentes.FieldByName(QLatin1String(c)).SetValue(dia ? Variant(dia) : Variant());
        }
    };
}

void AgentesCliente::Abre(double codigoCliente, const Variant& regiao)
{
    cliente_ = codigoCliente;
    regiao_ = regiao;
    qryAgentes.Close();
    qryAgentes.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(Variant(codigoCliente));
    qryAgentes.Open();
}

void AgentesCliente::Novo() { qryAgentes.Append(); }

void AgentesCliente::Altera()
{
    if (!qryAgentes.IsEmpty())
        qryAgentes.Edit();
}

std::optional<Recusa> AgentesCliente::Pesquisa(QString& sql) const
{
    if (regiao_.isNull() || regiao_.AsFloat() == 0)
        return Recusa{QStringLiteral("Informe a Região de Venda para o Cliente!"), TipoMensagem::Erro, {}};
    sql = QString::fromLatin1(kAgenteDaRegiao);
    return std::nullopt;
}

std::optional<Recusa> AgentesCliente::VerificaAgente()
{
    db::Field& codigo = qryAgentes.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"));
    if (codigo.IsNull())
        return Recusa{{}, TipoMensagem::Erro, QStringLiteral("CODIGO_REPRESENTANTE")};
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromLatin1(kAgenteDaRegiao) + QStringLiteral(" AND R.CODIGO_REPRESENTANTE = :CODIGO"));
    q.ParamByName(QStringLiteral("REGIAO")).SetValue(regiao_);
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(codigo.Value());
    q.Open();
    db::Field& fantasia = qryAgentes.FieldByName(QStringLiteral("FANTASIA"));
    if (q.IsEmpty()) {
        fantasia.Clear();
        return Recusa{QStringLiteral("O agente não pertence a região desse cliente!"), TipoMensagem::Erro,
                      QStringLiteral("CODIGO_REPRESENTANTE")};
    }
    fantasia.SetValue(q.Fields(1).Value());
    if (AgenteBloqueado(codigo.AsFloat()))
        return Recusa{QStringLiteral("Não é possível realizar esta operação com um agente bloqueado !"), TipoMensagem::Erro,
                      QStringLiteral("CODIGO_REPRESENTANTE")};
    return std::nullopt;
}

const Periodicidade* AgentesCliente::AplicaPeriodicidade()
{
    const Periodicidade* p = PeriodicidadeDe(qryAgentes.FieldByName(QStringLiteral("PERIODICIDADE_VISITA")).AsString());
    if (p && (qryAgentes.State() == db::DataSetState::Edit || qryAgentes.State() == db::DataSetState::Insert))
        qryAgentes.FieldByName(QStringLiteral("DESCRICAO_PERIODICIDADE")).SetValue(Variant(QString::fromUtf8(p->descricao)));
    return p;
}

void AgentesCliente::validaVisita()
{
    const Periodicidade* p = PeriodicidadeDe(qryAgentes.FieldByName(QStringLiteral("PERIODICIDADE_VISITA")).AsString());
    if (!p)
        return;
    if (!p->diaSemana)
        qryAgentes.FieldByName(QStringLiteral("DESC_DIA_VISITA")).Clear();
    if (!p->diaSemana2)
        qryAgentes.FieldByName(QStringLiteral("DESC_DIA_VISITA2")).Clear();
    if (!p->diaMes)
        qryAgentes.FieldByName(QStringLiteral("DIA_MES_VISITA")).Clear();
}

bool AgentesCliente::reativaRemovido()
{
    if (qryAgentes.State() != db::DataSetState::Insert)
        return false;
    entidade.GaranteTransacao();
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL, USUARIO_EXCLUSAO = NULL "
                                   "WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_REPRESENTANTE = :AGENTE AND DATA_EXCLUSAO IS "
                                   "NOT NULL"));
    q.ParamByName(QStringLiteral("CLIENTE")).SetValue(Variant(cliente_));
    q.ParamByName(QStringLiteral("AGENTE")).SetValue(qryAgentes.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value());
    q.ExecSQL();
    if (q.RowsAffected() == 0)
        return false;
    qryAgentes.Cancel();
    qryAgentes.CancelUpdates();
    Abre(cliente_, regiao_);
    return true;
}

bool AgentesCliente::Grava(bool* reativou)
{
    if (reativou)
        *reativou = false;
    if (qryAgentes.State() != db::DataSetState::Edit && qryAgentes.State() != db::DataSetState::Insert)
        return true;
    if (auto r = VerificaAgente()) {
        if (!r->mensagem.isEmpty())
            mostra(*r);
        return false;
    }
    validaVisita();
    if (reativaRemovido()) {
        if (reativou)
            *reativou = true;
        return true;
    }
    try {
        GravaNaTransacao(entidade, qryAgentes);
    } catch (const EAbort&) {
        return false;
    }
    return true;
}

void AgentesCliente::Cancela()
{
    if (qryAgentes.State() == db::DataSetState::Edit || qryAgentes.State() == db::DataSetState::Insert)
        qryAgentes.Cancel();
}

void AgentesCliente::Remove()
{
    if (!qryAgentes.IsEmpty()) {
        ExcluiNaTransacao(entidade, qryAgentes);
        Abre(cliente_, regiao_);
    }
}

} // namespace torka::registry
