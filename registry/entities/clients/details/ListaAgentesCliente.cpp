#include "registry/entities/clients/details/ListaAgentesCliente.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/TabelasFilhas.h"

namespace torka::registry {

using namespace campos;

namespace {

const char* const kDias[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

} // namespace

int DiaDaSemana(const QString& nome)
{
    for (int i = 0; i < 7; ++i)
        if (nome == QString::fromUtf8(kDias[i]))
            return i + 1;
    return 0;
}

QString NomeDoDia(int dia) { return dia >= 1 && dia <= 7 ? QString::fromUtf8(kDias[dia - 1]) : QString(); }

ListaAgentesCliente::ListaAgentesCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Agentes)
{
    lista.aoNovo = [](db::Dataset& q) {
        Campo(q, "PERIODICIDADE_VISITA").SetAsString(QStringLiteral("S"));
        Campo(q, "DESCRICAO_PERIODICIDADE").SetAsString(QStringLiteral("Semanal"));
        Campo(q, "MEDIA_COMPRA").SetAsFloat(0);
        Campo(q, "LIMITE_PEDIDO").SetAsFloat(0);
    };
    lista.q.BeforePost = [this](db::Dataset&) { antesGravar(); };
    permissao = [] { return !EditoresAgentes.permissao || EditoresAgentes.permissao(); };
}

void ListaAgentesCliente::antesGravar()
{
    for (const auto& [nome, dia] : {std::pair{"DESC_DIA_VISITA", "DIA_VISITA"}, std::pair{"DESC_DIA_VISITA2", "DIA_VISITA2"}})
        if (const int n = DiaDaSemana(Campo(lista.q, nome).AsString()))
            Campo(lista.q, dia).SetAsInteger(n);
}

void ListaAgentesCliente::Edita(bool novo)
{
    if (!EditoresAgentes.editaLigacao || (permissao && !permissao()))
        return;
    if (!novo && lista.q.IsEmpty())
        return;
    try {
        EditoresAgentes.editaLigacao(*this, novo);
    } catch (...) {
        if (novo)
            lista.Abre(lista.Pai());
        throw;
    }
    if (novo)
        lista.Abre(lista.Pai());
}

void ListaAgentesCliente::MostraAgente()
{
    if (EditoresAgentes.mostraAgente && !lista.q.IsEmpty())
        EditoresAgentes.mostraAgente(Campo(lista.q, "ID_ENTIDADE").AsFloat());
}

void ListaAgentesCliente::Exclui()
{
    if ((permissao && !permissao()) || lista.q.IsEmpty() || !Pergunta(QString::fromUtf8(kExcluirRegistro)))
        return;
    Remove();
}

void ListaAgentesCliente::Remove()
{
    db::Query& q = lista.q;
    if (q.IsEmpty())
        return;
    db::Query agora(q.DatabaseName());
    agora.SQL().SetText(QStringLiteral("SELECT SYSDATE, USER FROM DUAL"));
    agora.Open();
    q.Edit();
    Campo(q, "DATA_EXCLUSAO").SetValue(agora.Fields(0).Value());
    Campo(q, "USUARIO_EXCLUSAO").SetValue(agora.Fields(1).Value());
    lista.Grava();
    lista.Abre(lista.Pai());
}

bool ListaAgentesCliente::AtualizaDataExclusaoAgente(double codigoCliente, double codigoRepresentante)
{
    db::Query& q = lista.q;
    db::Query removidos(q.DatabaseName());
    removidos.SQL().SetText(QStringLiteral(
        "SELECT ID_CLIENTE_REPRESENTANTE FROM TORKA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND "
        "CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND DATA_EXCLUSAO IS NOT NULL ORDER BY ID_CLIENTE_REPRESENTANTE"));
    removidos.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
    removidos.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(codigoRepresentante);
    removidos.Open();
    if (removidos.IsEmpty() || q.State() != db::DataSetState::Insert)
        return false;
    const Variant id = removidos.Fields(0).Value();
    removidos.Close();
    lista.entidade.GaranteTransacao();
    db::Query revive(q.DatabaseName());
    revive.SQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL, USUARIO_EXCLUSAO = NULL WHERE "
        "ID_CLIENTE_REPRESENTANTE = :ID AND DATA_EXCLUSAO IS NOT NULL"));
    revive.ParamByName(QStringLiteral("ID")).SetValue(id);
    db::EmUmaTransacao(lista.entidade.Base(), [&revive] { revive.ExecSQL(); });
    q.Cancel();
    lista.Abre(lista.Pai());
    return true;
}

} // namespace torka::registry
