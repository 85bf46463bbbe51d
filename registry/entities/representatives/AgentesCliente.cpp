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

AgentesCliente::AgentesCliente(ListaAgentesCliente& l)
    : mostra(MostraRecusa), lista(l), entidade(l.lista.entidade), qryAgentes(l.lista.q), dsAgentes(l.lista.ds),
      regiao_(l.regiao ? l.regiao() : Variant())
{
}

void AgentesCliente::Abre(double codigoCliente, const Variant& regiao)
{
    regiao_ = regiao;
    lista.lista.Abre(codigoCliente);
}

void AgentesCliente::Novo() { lista.lista.Novo(); }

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
    // A link kept with its agent keeps the name the list shows (the agent's entity); a typed agent
    // shows his own.
    if (qryAgentes.State() == db::DataSetState::Insert || codigo.Value().AsString() != codigo.OldValue().AsString())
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
    // A day the periodicity does not use goes, with the name the list shows for it.
    const auto limpa = [this](const char* campo) {
        qryAgentes.FieldByName(QLatin1String(campo)).Clear();
        if (qryAgentes.FindField(QStringLiteral("DESC_") + QLatin1String(campo)))
            qryAgentes.FieldByName(QStringLiteral("DESC_") + QLatin1String(campo)).Clear();
    };
    if (!p->diaSemana)
        limpa("DIA_VISITA");
    if (!p->diaSemana2)
        limpa("DIA_VISITA2");
    if (!p->diaMes)
        limpa("DIA_MES_VISITA");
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
    if (qryAgentes.State() == db::DataSetState::Insert &&
        lista.AtualizaDataExclusaoAgente(lista.lista.Pai(),
                                         qryAgentes.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).AsFloat())) {
        if (reativou)
            *reativou = true;
        return true;
    }
    try {
        lista.lista.Grava();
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

void AgentesCliente::Remove() { lista.Remove(); }

} // namespace torka::registry
