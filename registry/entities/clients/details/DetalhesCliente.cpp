#include "registry/entities/clients/details/DetalhesCliente.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/TabelasFilhas.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/GravacaoNaTransacao.h"

namespace torka::registry {

using namespace campos;

// ---- family and group ----------------------------------------------------------------------

FamiliaGrupoCliente::FamiliaGrupoCliente(CadastroEntidade& e) : entidade(e)
{
    q.Name = QStringLiteral("Q_Grupo_Cliente");
    q.SetDatabaseName(e.qryEntidade.DatabaseName());
    q.SQL().SetText(QStringLiteral(
        "SELECT G.CODIGO_CLIENTE, G.CODIGO_FAMILIA, G.CODIGO_GRUPO, F.DESCRICAO DESCRICAO_FAMILIA, R.NOME DESCRICAO_GRUPO "
        "FROM TORKA_FIN.GRUPO_CLIENTE G LEFT JOIN TORKA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA "
        "LEFT JOIN TORKA_MAT.GRUPO R ON R.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND R.CODIGO_GRUPO = G.CODIGO_GRUPO "
        "WHERE G.CODIGO_CLIENTE = :CCLIENTE AND G.CODIGO_FAMILIA = :CFAMILIA AND G.CODIGO_GRUPO = :CGRUPO"));
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    upd.InsertSQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.GRUPO_CLIENTE (CODIGO_CLIENTE, CODIGO_FAMILIA, CODIGO_GRUPO) "
                                           "VALUES (:CODIGO_CLIENTE, :CODIGO_FAMILIA, :CODIGO_GRUPO)"));
    upd.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.GRUPO_CLIENTE SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO WHERE "
        "CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"));
    upd.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_FIN.GRUPO_CLIENTE WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND CODIGO_FAMILIA = "
        ":OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"));
    q.OnNewRecord = [this](db::Dataset& d) { Campo(d, "CODIGO_CLIENTE").SetAsInteger(cliente_); };
}

void FamiliaGrupoCliente::PreparaDetalhe(int cliente, int familia, int grupo, bool insere)
{
    cliente_ = cliente;
    q.Close();
    q.ParamByName(QStringLiteral("CCLIENTE")).SetAsInteger(cliente);
    q.ParamByName(QStringLiteral("CFAMILIA")).SetAsInteger(familia);
    q.ParamByName(QStringLiteral("CGRUPO")).SetAsInteger(grupo);
    q.Open();
    familiaLida_ = Campo(q, "CODIGO_FAMILIA").AsString();
    if (insere)
        q.Append();
}

void FamiliaGrupoCliente::FamiliaSaida()
{
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        return;
    const QString familia = Campo(q, "CODIGO_FAMILIA").AsString();
    if (familia != familiaLida_) {
        Campo(q, "CODIGO_GRUPO").SetValue(Variant());
        Campo(q, "DESCRICAO_GRUPO").SetValue(Variant());
        familiaLida_ = familia;
    }
    if (!familia.isEmpty())
        Campo(q, "DESCRICAO_FAMILIA").SetValue(RetornaCampo(QStringLiteral("TORKA_MAT.FAMILIA"), QStringLiteral("DESCRICAO"),
                                                            QStringLiteral("CODIGO_FAMILIA"), {}, Variant(familia)));
}

bool FamiliaGrupoCliente::PodePesquisarGrupo()
{
    if (!Vazio(q, "CODIGO_FAMILIA"))
        return true;
    ui::MessageBox(QStringLiteral("O código da família não é válido."), QStringLiteral("Mensagem"),
                   ui::MB_OK | ui::MB_ICONINFORMATION);
    return false;
}

PesquisaCodigo FamiliaGrupoCliente::PesquisaGrupo() const
{
    return {QStringLiteral("SELECT NOME \"Grupo\", CODIGO_GRUPO \"Código\" FROM TORKA_MAT.GRUPO WHERE CODIGO_FAMILIA = "
                           ":FAMILIA AND UPPER(NOME) LIKE :WORDSEARCH ORDER BY NOME"),
            {{QStringLiteral("FAMILIA"), q.FieldByName(QStringLiteral("CODIGO_FAMILIA")).Value()}},
            2};
}

void FamiliaGrupoCliente::GrupoSaida()
{
    if ((q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert) && !Vazio(q, "CODIGO_GRUPO"))
        Campo(q, "DESCRICAO_GRUPO").SetValue(RetornaCampo(QStringLiteral("TORKA_MAT.GRUPO"), QStringLiteral("NOME"),
                                                          QStringLiteral("CODIGO_GRUPO"), {}, Campo(q, "CODIGO_GRUPO").Value()));
}

bool FamiliaGrupoCliente::Grava()
{
    try {
        GravaNaTransacao(entidade, q);
    } catch (const db::DatabaseError& e) {
        const bool repetido = e.Message().contains(QLatin1String("FIN0485_0004"), Qt::CaseInsensitive) ||
                              (e.Message().startsWith(QLatin1String("ORA-00001")) &&
                               e.Message().contains(QLatin1String("grupo_cliente"), Qt::CaseInsensitive));
        ui::MessageBox(repetido ? QStringLiteral("Esta família e este grupo já estão cadastrados.")
                                : QStringLiteral("Erro durante a gravação dos dados."),
                       QStringLiteral("Mensagem"), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    if (AtualizaGridFamiliaGrupo)
        AtualizaGridFamiliaGrupo(Campo(q, "CODIGO_CLIENTE").AsInteger(), Campo(q, "CODIGO_FAMILIA").AsInteger(),
                                 Campo(q, "CODIGO_GRUPO").AsInteger());
    return true;
}

// ---- supplier information ------------------------------------------------------------------

InformacoesCliente::InformacoesCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Informacoes)
{
    Q_Entidade2_Fornecedor.Name = QStringLiteral("Q_Entidade2_Fornecedor");
    Q_Entidade2_Fornecedor.SetDatabaseName(entidade.qryEntidade.DatabaseName());
    Q_Entidade2_Fornecedor.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT F.CODIGO_FORNECEDOR, M.RAZAO_SOCIAL FROM TORKA_FIN.CLIENTE_FORNECEDOR F JOIN TORKA_MAT.FORNECEDOR M "
        "ON M.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR WHERE F.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY F.CODIGO_FORNECEDOR"));
    lista.q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetValue(Variant());
    lista.q.BeforePost = [this](db::Dataset&) { verificaValor(); };
}

void InformacoesCliente::Abre(double codigoCliente)
{
    Q_Entidade2_Fornecedor.Close();
    Q_Entidade2_Fornecedor.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
    Q_Entidade2_Fornecedor.Open();
    lista.q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetValue(Variant());
    lista.Abre(codigoCliente);
    SelecionaFornecedor();
}

void InformacoesCliente::SelecionaFornecedor()
{
    lista.q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .SetValue(Q_Entidade2_Fornecedor.IsEmpty() ? Variant() : Q_Entidade2_Fornecedor.Fields(0).Value());
    lista.Abre(lista.Pai());
}

bool InformacoesCliente::ChavesEditaveis() const { return lista.q.State() == db::DataSetState::Insert; }

void InformacoesCliente::verificaValor()
{
    db::Query& q = lista.q;
    const Variant tipo = Campo(q, "ID_TIPO_INFORMACAO").Value();
    if (RetornaCampo(QStringLiteral("TORKA_FIN.TIPO_INFORMACAO"), QStringLiteral("RESTRICAO_VALOR"),
                     QStringLiteral("ID_TIPO_INFORMACAO"), {}, tipo)
            .AsInteger() != 1)
        return;
    db::Query valor(q.DatabaseName());
    valor.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIN.TIPO_INFORMACAO_VALOR WHERE ID_TIPO_INFORMACAO = :TIPO AND "
                                       "VALOR = :VALOR"));
    valor.ParamByName(QStringLiteral("TIPO")).SetValue(tipo);
    valor.ParamByName(QStringLiteral("VALOR")).SetAsString(Campo(q, "VALOR").AsString());
    valor.Open();
    if (valor.IsEmpty())
        RecusaEAborta(Erro(QStringLiteral("Valor inválido para este tipo de informação !"), QStringLiteral("VALOR")));
}

void InformacoesCliente::ValorSaida()
{
    db::Query& q = lista.q;
    db::Query valor(q.DatabaseName());
    valor.SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIN.TIPO_INFORMACAO_VALOR WHERE ID_TIPO_INFORMACAO = "
                                       ":TIPO AND VALOR = :VALOR"));
    valor.ParamByName(QStringLiteral("TIPO")).SetValue(Campo(q, "ID_TIPO_INFORMACAO").Value());
    valor.ParamByName(QStringLiteral("VALOR")).SetAsString(Campo(q, "VALOR").AsString());
    valor.Open();
    Campo(q, "DESCRICAO_VALOR").SetValue(valor.IsEmpty() ? Variant() : valor.Fields(0).Value());
    verificaValor();
}

PesquisaCodigo InformacoesCliente::PesquisaFornecedor()
{
    return {QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM TORKA_MAT.FORNECEDOR "
                           "WHERE UPPER(RAZAO_SOCIAL) LIKE :WORDSEARCH ORDER BY RAZAO_SOCIAL")};
}

PesquisaCodigo InformacoesCliente::PesquisaTipo()
{
    return {QStringLiteral("SELECT ID_TIPO_INFORMACAO \"Código\", DESCRICAO \"Descrição\" FROM TORKA_FIN.TIPO_INFORMACAO "
                           "WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY DESCRICAO")};
}

PesquisaCodigo InformacoesCliente::PesquisaValor() const
{
    return {QStringLiteral("SELECT VALOR \"Valor\", DESCRICAO \"Descrição\" FROM TORKA_FIN.TIPO_INFORMACAO_VALOR WHERE "
                           "ID_TIPO_INFORMACAO = :TIPO AND UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY VALOR"),
            {{QStringLiteral("TIPO"), lista.q.FieldByName(QStringLiteral("ID_TIPO_INFORMACAO")).Value()}}};
}

void InformacoesCliente::Grava()
{
    const Variant fornecedor = Campo(lista.q, "CODIGO_FORNECEDOR").Value();
    lista.Grava();
    Abre(lista.Pai());
    Q_Entidade2_Fornecedor.Locate(QStringLiteral("CODIGO_FORNECEDOR"), fornecedor);
    SelecionaFornecedor();
}

void InformacoesCliente::Exclui()
{
    if (lista.ExcluiPerguntando())
        Abre(lista.Pai());
}

// ---- credit documents and dependants -------------------------------------------------------

std::optional<Recusa> VerificaDocumentoCredito(const Variant& idTipoCadastro, const Variant& idTipoDocumento)
{
    if (!RetornaCampo(QStringLiteral("TORKA_FIN.TIPO_CADASTRO_DOCUMENTO"), QStringLiteral("1"),
                      QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"),
                      QStringLiteral("ID_TIPO_CADASTRO = %1").arg(static_cast<qint64>(idTipoCadastro.AsFloat())),
                      idTipoDocumento)
             .isNull())
        return std::nullopt;
    return Recusa{QStringLiteral("Este documento não pertence ao tipo de cadastro informado no cliente !"),
                  TipoMensagem::Informacao, QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO")};
}

PesquisaCodigo PesquisaDocumentoCredito(const Variant& idTipoCadastro, const Variant& codigoCliente)
{
    return {QStringLiteral("SELECT T.DESCRICAO \"Descrição\", T.ID_TIPO_CADASTRO_DOCUMENTO \"Código\" FROM "
                           "TORKA_FIN.TIPO_CADASTRO_DOCUMENTO T WHERE T.ID_TIPO_CADASTRO = :TIPO_CADASTRO AND NOT EXISTS "
                           "(SELECT 1 FROM TORKA_FIN.CLIENTE_DOCUMENTOS D WHERE D.ID_TIPO_CADASTRO_DOCUMENTO = "
                           "T.ID_TIPO_CADASTRO_DOCUMENTO AND D.CODIGO_CLIENTE = :CODIGO_CLIENTE) AND UPPER(T.DESCRICAO) LIKE "
                           ":WORDSEARCH ORDER BY T.ID_TIPO_CADASTRO_DOCUMENTO"),
            {{QStringLiteral("TIPO_CADASTRO"), idTipoCadastro}, {QStringLiteral("CODIGO_CLIENTE"), codigoCliente}},
            2};
}

std::optional<Recusa> VerificaCpfDependente(const QString& cpf, bool validarCnpjCpf)
{
    if (!validarCnpjCpf)
        return std::nullopt;
    QString digitos;
    for (const QChar c : cpf) {
        if (c.isDigit())
            digitos += c;
        else if (c != u' ' && c != u'.' && c != u'-')
            return Erro(QStringLiteral("CPF inválido !"), QStringLiteral("CPF"));
    }
    if (digitos.isEmpty() || ValidaCpf(digitos))
        return std::nullopt;
    return Erro(QStringLiteral("CPF inválido !"), QStringLiteral("CPF"));
}

} // namespace torka::registry
