/*
 * Ties a client to ledger accounts in three ways: one account per company, one per order category,
 * and an analytic account that a database package creates and links. Account numbers typed in the
 * two lists go through LeContaCliente, which reports an account together with its state so that
 * each refusal can give its reason. The searches are built on ContasLiberadas, which puts the same
 * conditions straight into the SQL. Both lists turn the typed number into CODIGO_CONTA_CONTABIL
 * before the row is written. Creating the analytic account needs the client saved beforehand, and
 * the client row is saved again afterwards with the new link.
 */
#include "registry/entities/clients/details/ContasCliente.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/U_Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/ContaAnaliticaAutomatica.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/TabelasFilhas.h"

namespace torka::registry {

using namespace campos;

namespace {

// Whether the company exists and owns accounts.
bool EmpresaComPlano(const QString& base, const Variant& empresa)
{
    db::Query q(base);
    // One row answers both conditions. An unknown company, a null code and a company without a
    // single account all give the same false, so the caller's message has to cover each case.
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA AND EXISTS (SELECT 1 "
                                   "FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.Open();
    return !q.IsEmpty();
}

} // namespace

std::optional<ContaCliente> LeContaCliente(const QString& base, const Variant& empresa, const Variant& conta, bool daMatriz)
{
    // Inactive accounts and accounts with children are returned too, with their flags, so the
    // callers can say why an account is refused. An empty result means only that no account of
    // that number is released for clients in the companies searched.
    db::Query q(base);
    // With daMatriz the account may also belong to a company that FILIAL names as the head of this
    // one. If company 3 is registered there as a branch of company 1, an account of company 1 is
    // found for company 3 as well. An account whose ATIVA is null counts as active.
    q.SQL().SetText(QStringLiteral(
        "SELECT C.CODIGO_CONTA_CONTABIL, C.DESCRICAO, NVL(C.ATIVA, 1), TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
        "C.CODIGO_CONTA_CONTABIL) FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA%1) "
        "AND EXISTS (SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL_CLIENTE L WHERE L.CODIGO_CONTA_CONTABIL = "
        "C.CODIGO_CONTA_CONTABIL) ORDER BY C.CODIGO_CONTA_CONTABIL")
                        .arg(daMatriz ? QStringLiteral(" OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
                                                       "TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)")
                                      : QString()));
    q.ParamByName(QStringLiteral("CONTA")).SetValue(conta);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    // When several accounts match, the one with the lowest CODIGO_CONTA_CONTABIL is taken,
    // whichever of the companies it belongs to.
    return ContaCliente{q.Fields(0).Value(), q.Fields(1).AsString(), q.Fields(2).AsInteger() != 0, q.Fields(3).AsInteger() > 0};
}

// The active last-level accounts released for clients, of the company (every company with 0).
static QString ContasLiberadas(const Variant& empresa)
{
    // The text begins at FROM and ends inside the WHERE clause, so callers put their own SELECT in
    // front and may add further AND conditions or an ORDER BY behind. They refer to the alias C,
    // which therefore has to stay.
    return QStringLiteral("FROM TORKA_FIS.CONTA_CONTABIL C WHERE NVL(C.ATIVA, 1) <> 0 AND "
                          "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT 1 FROM "
                          "TORKA_FIS.CONTA_CONTABIL_CLIENTE L WHERE L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)") +
           (empresa.AsInteger() != 0 ? QStringLiteral(" AND C.CODIGO_EMPRESA = %1").arg(empresa.AsInteger()) : QString());
}

std::optional<Recusa> VerificaContasCliente(const Variant& empresa)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) ") + ContasLiberadas(empresa));
    q.Open();
    // A single released account is enough to go on; the refusal is given only when the count is 0.
    if (q.Fields(0).AsInteger() > 0)
        return std::nullopt;
    return Informacao(QStringLiteral("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba "
                                     "\"Contas de Entidades\"."));
}

QString PesquisaContasCliente(const Variant& empresa)
{
    // DISTINCT merges accounts that look alike in several companies when the company is 0. ORDER
    // BY 3 sorts by the classification, which must stay in the select list because Oracle refuses
    // to sort a DISTINCT query by a column it does not select.
    return QStringLiteral("SELECT DISTINCT C.DESCRICAO \"Descrição\", C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\" ") +
           ContasLiberadas(empresa) + QStringLiteral(" ORDER BY 3");
}

std::optional<QString> DescricaoContaCliente(const Variant& conta)
{
    db::Query q(QStringLiteral("Data_Base"));
    // Passing 0 drops the company condition, so the number is looked up in all companies and the
    // account with the lowest key supplies the description.
    q.SQL().SetText(QStringLiteral("SELECT C.DESCRICAO ") + ContasLiberadas(Variant(0)) +
                    QStringLiteral(" AND C.CONTA = :CONTA ORDER BY C.CODIGO_CONTA_CONTABIL"));
    q.ParamByName(QStringLiteral("CONTA")).SetValue(conta);
    q.Open();
    // No value means that no such account is released; an account without a description still
    // gives a value, an empty string.
    if (q.IsEmpty())
        return std::nullopt;
    return q.Fields(0).AsString();
}

QString PesquisaContasSinteticas(const Variant& empresa) { return PesquisaContaSintetica(empresa, kContaAnaliticaCliente); }

// ---- per company ---------------------------------------------------------------------------

ContasEmpresaCliente::ContasEmpresaCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::ContasEmpresa)
{
    // Rows are added only by "Adiciona", one at a time.
    lista.q.BeforeInsert = [this](db::Dataset&) {
        // The flag is a permit for one insertion: Adiciona raises it and this handler uses it up.
        // An insertion started in another way, such as a grid appending a row by itself, finds it
        // lowered and is aborted.
        if (!permiteInsercao_)
            Abort();
        permiteInsercao_ = false;
    };
}

std::optional<Recusa> ContasEmpresaCliente::Adiciona(const QString& contaDoCliente)
{
    // Accounts per company and the client's single account exclude each other. The text is
    // trimmed, so a field holding only spaces counts as empty and lets the row be added.
    if (!contaDoCliente.trimmed().isEmpty())
        return Aviso(QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter "
                                    "informação."));
    // Must come before Novo(), whose insertion triggers the BeforeInsert handler that reads the
    // flag and lowers it again.
    permiteInsercao_ = true;
    lista.Novo();
    return std::nullopt;
}

void ContasEmpresaCliente::verificaEmpresa()
{
    db::Query& q = lista.q;
    // The refusal leaves by exception, so the company name below is filled in only for a company
    // that passed.
    if (!EmpresaComPlano(q.DatabaseName(), Campo(q, "CODIGO_EMPRESA").Value()))
        RecusaEAborta(Erro(QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"),
                           QStringLiteral("CODIGO_EMPRESA")));
    Campo(q, "RAZAO_SOCIAL_EMPRESA")
        .SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                               QStringLiteral("CODIGO_EMPRESA"), {}, Campo(q, "CODIGO_EMPRESA").Value()));
}

// The same check on leaving the column and at the post: released for clients, last level,
// active.
void ContasEmpresaCliente::verificaConta()
{
    db::Query& q = lista.q;
    // The false keeps the head company's accounts out, in contrast to ContasCategoriaCliente: here
    // the account must belong to the very company in the row.
    const auto conta = LeContaCliente(q.DatabaseName(), Campo(q, "CODIGO_EMPRESA").Value(), Campo(q, "CONTA").Value(), false);
    const QString campo = QStringLiteral("CONTA");
    // Existence comes first because the two other checks read the account that was found.
    if (!conta)
        RecusaEAborta(Erro(QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!"), campo));
    if (conta->possuiFilhos)
        RecusaEAborta(Erro(QStringLiteral("A conta não é do último nível !"), campo));
    if (!conta->ativa)
        RecusaEAborta(Erro(QStringLiteral("Conta Contábil informada está desativada!"), campo));
    Campo(q, "DESCRICAO_CONTA").SetAsString(conta->descricao);
    // The key is written only after the three refusals, so a rejected number does not disturb the
    // key already in the row.
    Campo(q, "CODIGO_CONTA_CONTABIL").SetValue(conta->codigo);
}

void ContasEmpresaCliente::EmpresaSaida()
{
    if (!lista.EmEdicao())
        return;
    // Leaving the company blank gives the row up: the pending changes are cancelled and no error
    // is shown. Grava treats a blank company or account the same way.
    if (Vazio(lista.q, "CODIGO_EMPRESA")) {
        lista.q.Cancel();
        return;
    }
    verificaEmpresa();
}

void ContasEmpresaCliente::ContaSaida()
{
    if (!lista.EmEdicao() || Vazio(lista.q, "CONTA"))
        return;
    // Leaving a filled account is what saves the row. Since Grava cancels a row without a company,
    // an account typed before its company is dropped and not refused.
    Grava();
}

void ContasEmpresaCliente::Grava()
{
    db::Query& q = lista.q;
    if (!lista.EmEdicao())
        return;
    if (Vazio(q, "CODIGO_EMPRESA") || Vazio(q, "CONTA")) {
        q.Cancel();
        return;
    }
    // The company is checked before the account because the account is looked up within it. Both
    // checks also fill fields of the row, so they have to run before the write. This class hangs
    // them on no dataset event, so a row should be saved through this method and not by a direct
    // post.
    verificaEmpresa();
    verificaConta();
    lista.Grava();
}

void ContasEmpresaCliente::Exclui()
{
    if (lista.q.IsEmpty())
        return;
    // Any answer other than Yes leaves the row alone.
    if (ui::MessageBox(QStringLiteral("Deseja excluir o registro?"), QStringLiteral("Mensagem"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
        lista.Exclui();
}

// ---- per order category --------------------------------------------------------------------

ContasCategoriaCliente::ContasCategoriaCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::ContasCategoria)
{
    // The rules run at the post itself, so Grava below needs no checks of its own and only has to
    // deal with their outcome.
    lista.q.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

Variant ContasCategoriaCliente::empresaDaLinha() const
{
    const db::Field& empresa = lista.q.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    // A row without a company is judged by the current one, but that code is not written into the
    // row: the field stays null.
    return empresa.IsNull() ? RetornaEmpresa() : empresa.Value();
}

void ContasCategoriaCliente::antesGravar()
{
    db::Query& q = lista.q;
    const QString base = q.DatabaseName();
    const QString categoria = QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO");
    const QString conta = QStringLiteral("NUMERO_CONTA");
    // The checks run from the category to the account, the history and the company. The first
    // failure leaves by exception, so the keys set further down are not touched after a refusal
    // above them.
    if (Vazio(q, "SEQUENCIAL_CATEGORIA_PEDIDO"))
        RecusaEAborta(Erro(QStringLiteral("É necessário informar a categoria do pedido!"), categoria));
    // Asking for the constant 1 makes this a pure test of existence: a null answer can only mean
    // that no such category was found.
    if (RetornaCampo(QStringLiteral("TORKA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("1"), categoria, {},
                     Campo(q, "SEQUENCIAL_CATEGORIA_PEDIDO").Value())
            .isNull())
        RecusaEAborta(Erro(QStringLiteral("Categoria do pedido não cadastrada!"), categoria));
    if (Vazio(q, "NUMERO_CONTA"))
        RecusaEAborta(Erro(QStringLiteral("A conta contábil deve ser informada!"), conta));
    // The true also accepts accounts of the company that this one is a branch of.
    const auto lida = LeContaCliente(base, empresaDaLinha(), Campo(q, "NUMERO_CONTA").Value(), true);
    if (!lida)
        RecusaEAborta(Erro(QStringLiteral("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"), conta));
    if (!lida->ativa)
        RecusaEAborta(Erro(QStringLiteral("Conta Contábil informada está desativada!!"), conta));
    if (lida->possuiFilhos)
        RecusaEAborta(Erro(QStringLiteral("Conta Contábil informada não é de último nível!!"), conta));
    Campo(q, "CODIGO_CONTA_CONTABIL").SetValue(lida->codigo);
    // The history is optional. The user types CODIGO_HISTORICO while ID_HISTORICO is the key, so a
    // blank code must clear the key too, or the row would go on pointing at the former history.
    if (!Vazio(q, "CODIGO_HISTORICO")) {
        const Variant historico = RetornaCampo(QStringLiteral("TORKA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                                               QStringLiteral("CODIGO_HISTORICO"), {}, Campo(q, "CODIGO_HISTORICO").Value());
        if (historico.isNull())
            RecusaEAborta(Erro(QStringLiteral("Histórico não cadastrado!!"), QStringLiteral("CODIGO_HISTORICO")));
        Campo(q, "ID_HISTORICO").SetValue(historico);
    } else {
        Campo(q, "ID_HISTORICO").SetValue(Variant());
    }
    // Only a company entered in the row is checked for its accounts and for the user's permission;
    // a row that falls back on the current company skips both.
    if (!Campo(q, "CODIGO_EMPRESA").IsNull()) {
        db::Query permissao(base);
        permissao.SQL().SetText(QStringLiteral("SELECT TORKA.PERMISSAO_EMPRESA(:EMPRESA) FROM DUAL"));
        permissao.ParamByName(QStringLiteral("EMPRESA")).SetValue(Campo(q, "CODIGO_EMPRESA").Value());
        permissao.Open();
        // The query on DUAL gives one row for any company, so its field can be read without asking
        // for emptiness. Only an answer of exactly 1 grants the use of the company.
        if (!EmpresaComPlano(base, Campo(q, "CODIGO_EMPRESA").Value()) || permissao.Fields(0).AsInteger() != 1)
            RecusaEAborta(Erro(QStringLiteral("A Empresa informada não possui plano de contas cadastrado ou o usuário não "
                                              "tem permissão para usá-la!!")));
    }
}

// Turns the outcome of the write into an answer, so the caller can keep the user on the row after
// a false. Exceptions other than an abort or a database error still go up to the caller.
bool ContasCategoriaCliente::Grava()
{
    try {
        lista.Grava();
        return true;
    } catch (const EAbort&) {
        // An EAbort is the silent way to end an operation, so it becomes false with no message
        // added here.
        return false;
    } catch (const db::DatabaseError& e) {
        // The database keeps one account per client and category.
        const bool repetida = e.Message().contains(QLatin1String("VEN1755_0007"), Qt::CaseInsensitive) ||
                              (e.Message().startsWith(QLatin1String("ORA-00001")) &&
                               e.Message().contains(QLatin1String("conta_categoria"), Qt::CaseInsensitive));
        ui::MessageBox(repetida ? QStringLiteral("Esta Categoria de Entrada já está cadastrada.")
                                : QStringLiteral("Erro durante a gravação dos dados."),
                       QStringLiteral("Mensagem"), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
}

void ContasCategoriaCliente::Exclui()
{
    lista.ExcluiPerguntando();
}

void ContasCategoriaCliente::CategoriaSaida()
{
    if (!Vazio(lista.q, "SEQUENCIAL_CATEGORIA_PEDIDO"))
        DescricaoDoCodigo(lista.q, "DESC_CATEGORIA", "TORKA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                          "SEQUENCIAL_CATEGORIA_PEDIDO");
}

void ContasCategoriaCliente::HistoricoSaida()
{
    // Looked up by the code the user types; the key ID_HISTORICO is left to antesGravar.
    DescricaoDoCodigo(lista.q, "DESC_HISTORICO", "TORKA_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", "CODIGO_HISTORICO");
}

void ContasCategoriaCliente::EmpresaSaida()
{
    db::Query& q = lista.q;
    // Only the name is refreshed. Whether the company may be used, and whether the account already
    // typed is valid for it, is settled at the post.
    Campo(q, "RAZAO_SOCIAL_EMPRESA")
        .SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                               QStringLiteral("CODIGO_EMPRESA"), {}, Campo(q, "CODIGO_EMPRESA").Value()));
}

void ContasCategoriaCliente::ContaSaida()
{
    db::Query& q = lista.q;
    if (Vazio(q, "NUMERO_CONTA")) {
        Campo(q, "DESC_CONTA_CONTABIL").SetValue(Variant());
        return;
    }
    const auto lida = LeContaCliente(q.DatabaseName(), empresaDaLinha(), Campo(q, "NUMERO_CONTA").Value(), true);
    // A missing and an inactive account share one refusal here. An account with children passes
    // this exit with its description and is refused only by antesGravar.
    if (!lida || !lida->ativa) {
        Campo(q, "DESC_CONTA_CONTABIL").SetValue(Variant());
        RecusaEAborta(Aviso(QStringLiteral("Não foi localizado conta contábil para empresa, ou não existe no Valderon!"),
                            QStringLiteral("NUMERO_CONTA")));
    }
    Campo(q, "DESC_CONTA_CONTABIL").SetAsString(lida->descricao);
}

PesquisaCodigo ContasCategoriaCliente::PesquisaCategoria()
{
    return {QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO \"Categoria Pedido\", DESCRICAO \"Descrição\" FROM "
                           "TORKA_VEN.CATEGORIA_PEDIDO"),
            {}, 1, PesquisaCodigo::Dialogo::Global5};
}

PesquisaCodigo ContasCategoriaCliente::PesquisaHistorico()
{
    return {QStringLiteral("SELECT CODIGO_HISTORICO \"Código\", DESCRICAO \"Descrição\" FROM TORKA_FIS.HISTORICO ORDER BY "
                           "CODIGO_HISTORICO"),
            {}, 1, PesquisaCodigo::Dialogo::Global5};
}

PesquisaCodigo ContasCategoriaCliente::PesquisaEmpresa()
{
    // These are the same two conditions that antesGravar applies to a company in the row,
    // permission and at least one account, so a company picked here meets them at the post.
    return {QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM TORKA_FIS.EMPRESA E WHERE "
                           "TORKA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL C "
                           "WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"),
            {}, 1, PesquisaCodigo::Dialogo::Global5};
}

PesquisaCodigo ContasCategoriaCliente::PesquisaConta() const
{
    const Variant empresa = Vazio(lista.q, "CODIGO_EMPRESA") ? Variant(0) : lista.q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    db::Query q(lista.q.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) ") + ContasLiberadas(empresa));
    q.Open();
    // The notice does not stop the search: the SQL is returned all the same and then finds no
    // account to list.
    if (q.Fields(0).AsInteger() == 0)
        MostraRecusa(Informacao(QStringLiteral("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"")));
    return {QStringLiteral("SELECT C.CONTA \"Conta Contábil\", C.DESCRICAO \"Descrição\", C.CLASSIFICACAO \"Classificação\" ") +
                ContasLiberadas(empresaDaLinha()) + QStringLiteral(" ORDER BY C.CLASSIFICACAO"),
            {}, 1, PesquisaCodigo::Dialogo::Global5};
}

// ---- automatic analytic account ------------------------------------------------------------

ContaAnaliticaCliente::ContaAnaliticaCliente(CadastroCliente& c) : cliente(c) {}

bool ContaAnaliticaCliente::UsaContaAnaliticaAutomatica(const Variant& empresa) const
{
    return !TiposContaAnalitica(cliente.qryCliente.DatabaseName(), empresa, kContaAnaliticaCliente).isEmpty();
}

bool ContaAnaliticaCliente::PodeCriar(const Variant& empresa) const
{
    db::Query q(cliente.qryCliente.DatabaseName());
    q.SQL().SetText(QStringLiteral(
        "SELECT TORKA_FIS.PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_CONTABIL_CLIENTE(:EMPRESA, :CLIENTE) FROM DUAL"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.ParamByName(QStringLiteral("CLIENTE")).SetValue(cliente.qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value());
    q.Open();
    // Only the exact answer "S" rules the creation out; any other text, an empty one included,
    // allows it.
    return q.Fields(0).AsString() != u"S";
}

std::optional<Recusa> ContaAnaliticaCliente::ValidaTipoContaSintetica(const QString& tipo, const Variant& empresa) const
{
    // The registry:: qualifier is needed because the plain name would find this method itself and
    // not the free function of the same name.
    return registry::ValidaTipoContaSintetica(cliente.qryCliente.DatabaseName(), tipo, empresa, kContaAnaliticaCliente);
}

std::variant<QString, Recusa> ContaAnaliticaCliente::ContaSintetica(const QString& texto) const
{
    // The company is the current one, the same that Confirma passes to the package, so the account
    // checked here and the one created there concern one company.
    return ConfereContaSintetica(cliente.qryCliente.DatabaseName(), texto, RetornaEmpresa(), kContaAnaliticaCliente);
}

bool ContaAnaliticaCliente::Confirma(const QString& contaSintetica)
{
    // The client is saved first, so that a new client has its code when the account is made.
    if (!cliente.GravaCliente())
        return false;
    // The client is already saved by now and stays saved when this or a later step answers false.
    if (contaSintetica.trimmed().isEmpty()) {
        MostraRecusa(Erro(QStringLiteral("Conta Sintética não foi informada. Por Favor Verifique.")));
        return false;
    }
    if (!Pergunta(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?")))
        return false;
    const QString base = cliente.qryCliente.DatabaseName();
    const Variant empresa = RetornaEmpresa();
    const Variant codigo = cliente.qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value();
    db::Query vinculada(base);
    vinculada.SQL().SetText(QStringLiteral(
        "SELECT TORKA_FIS.PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_VINCULADA(:EMPRESA, :CLIENTE) FROM DUAL"));
    vinculada.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    vinculada.ParamByName(QStringLiteral("CLIENTE")).SetValue(codigo);
    vinculada.Open();
    // A client that already has a linked account needs this second consent. A No ends here, before
    // the package that would replace the link has been called.
    if (vinculada.Fields(0).AsString() == u"S" &&
        !Pergunta(QStringLiteral("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?")))
        return false;
    vinculada.Close();
    try {
        // Comes before the package call so that the transaction is open when the package writes.
        cliente.entidade.GaranteTransacao();
        db::Query insere(base);
        insere.SQL().SetText(QStringLiteral(
            "BEGIN torka_fis.pkg_parametro_cliente.insere_conta_analitica_cliente(:EMPRESA, :CLIENTE, :SINTETICA); END;"));
        insere.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
        insere.ParamByName(QStringLiteral("CLIENTE")).SetValue(codigo);
        // The package receives the synthetic account as a number, so the typed text is converted
        // first.
        insere.ParamByName(QStringLiteral("SINTETICA")).SetAsFloat(TextoParaValor(contaSintetica, 0));
        db::EmUmaTransacao(cliente.entidade.Base(), [&insere] { insere.ExecSQL(); });
    } catch (const Exception& e) {
        // A failure anywhere from opening the transaction to running the package ends as a message
        // and false. It does not undo the save made at the start of this method.
        MostraRecusa(Erro(QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") + e.Message()));
        return false;
    }
    MostraRecusa(Informacao(QStringLiteral("Processo realizado com sucesso.")));
    // The client row takes the account the package linked, so that its next save keeps it.
    db::Query conta(base);
    conta.SQL().SetText(QStringLiteral(
        "SELECT C.CODIGO_CONTA_CONTABIL, A.CONTA, A.DESCRICAO FROM TORKA_FIN.CLIENTE C JOIN TORKA_FIS.CONTA_CONTABIL A ON "
        "A.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL WHERE C.CODIGO_CLIENTE = :CLIENTE"));
    conta.ParamByName(QStringLiteral("CLIENTE")).SetValue(codigo);
    conta.Open();
    // The join gives no row when the client has no linked account; the client row is then left as
    // it is and the answer is still true.
    if (!conta.IsEmpty()) {
        db::Query& c = cliente.qryCliente;
        // The save at the start may have ended the editing, and the fields below can be written
        // only while the row is edited. A row still being edited is used as it stands.
        if (!cliente.EmEdicao())
            c.Edit();
        c.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).SetValue(conta.Fields(0).Value());
        c.FieldByName(QStringLiteral("CONTA")).SetValue(conta.Fields(1).Value());
        c.FieldByName(QStringLiteral("DESCRICAO_CONTA")).SetValue(conta.Fields(2).Value());
        conta.Close();
        cliente.GravaCliente();
    }
    return true;
}

} // namespace torka::registry
