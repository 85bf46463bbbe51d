/*
 * Keeps the lists that hang on a client for its categories, price tables, sections, product lines
 * and labels, and checks the layout codes held in the client's own row. Each class wraps a
 * FilhaCliente, and where a row has rules they hang on the dataset's BeforePost, so they run on
 * whichever path posts it. Leaving a field fills in descriptions, while several of the keys that
 * the tables link by are resolved only at the post. The searches that leave out what the client
 * already has write lista.Pai() into their SQL, so the list must know its client before one is
 * built. A refusal leaves by exception, so nothing after it in the same method runs.
 */
#include "registry/entities/clients/details/ComercialCliente.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/GravacaoNaTransacao.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/TabelasFilhas.h"

namespace torka::registry {

using namespace campos;

namespace {


void AdvertenciaSemRegistro()
{
    ui::MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                   ui::MB_OK | ui::MB_ICONWARNING);
}

// The key of the price table of that number: of the current company, or the first one.
Variant TabelaPorNumero(const QString& base, const Variant& numero, bool daEmpresa)
{
    db::Query q(base);
    // A table number alone need not be unique, so the lowest key wins: if number 5 has the keys 12
    // and 40, ORDER BY puts 12 in the first row and that one is returned.
    q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM TORKA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = "
                                   ":NUMERO%1 ORDER BY SEQUENCIAL_TABELA_PRECO")
                        .arg(daEmpresa ? QStringLiteral(" AND CODIGO_EMPRESA = :EMPRESA") : QString()));
    q.ParamByName(QStringLiteral("NUMERO")).SetValue(numero);
    // The EMPRESA parameter is in the text only when the company condition was added, so it is set
    // under the same test.
    if (daEmpresa)
        q.ParamByName(QStringLiteral("EMPRESA")).SetValue(RetornaEmpresa());
    q.Open();
    // An unknown number gives a null Variant and no exception; both callers store the result in
    // SEQUENCIAL_TABELA_PRECO as it comes.
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

} // namespace

// ---- order categories ----------------------------------------------------------------------

CategoriasCliente::CategoriasCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Categorias)
{
    // A new category starts with an explicit 0, so it is the default only once somebody marks it.
    lista.aoNovo = [](db::Dataset& q) { Campo(q, "DEFAULT").SetAsInteger(0); };
    lista.q.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

QString CategoriasCliente::Pesquisa() const
{
    // The cast to qint64 keeps the client's key a plain run of digits in the SQL; a floating value
    // could be formatted with an exponent. The same is done in the other searches that exclude the
    // client's own rows.
    return QStringLiteral("/*PRG #7832*/ SELECT SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\" FROM "
                          "TORKA_VEN.CATEGORIA_PEDIDO P WHERE P.ATIVA = 1 AND NOT EXISTS (SELECT 1 FROM "
                          "TORKA_VEN.CATEGORIA_PEDIDO_CLIENTE C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = "
                          "P.SEQUENCIAL_CATEGORIA_PEDIDO AND C.CODIGO_CLIENTE = %1) ORDER BY 1")
        .arg(static_cast<qint64>(lista.Pai()));
}

void CategoriasCliente::CategoriaSaida()
{
    // The ATIVA = 1 condition belongs to this lookup only. antesGravar reads the description again
    // without it, so a category that was deactivated after the client got it still has its
    // description at the post.
    DescricaoDoCodigo(lista.q, "DESCRICAO", "TORKA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                      "SEQUENCIAL_CATEGORIA_PEDIDO", QStringLiteral("ATIVA = 1"));
}

void CategoriasCliente::antesGravar()
{
    db::Query& q = lista.q;
    db::Field& categoria = Campo(q, "SEQUENCIAL_CATEGORIA_PEDIDO");
    // The category is verified only for a new row or when it differs from the value that was read.
    // Changing DEFAULT from 0 to 1 on a row that keeps category 7 compares 7 with 7 and skips the
    // check, so older rows stay editable.
    const bool mudou = q.State() == db::DataSetState::Insert || categoria.OldValue() != categoria.Value();
    if (mudou && !VerificaCategoriaPedido(categoria.AsFloat()))
        Abort();
    Campo(q, "DESCRICAO").SetValue(RetornaCampo(QStringLiteral("TORKA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                                QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), {}, categoria.Value()));
    // This text follows DEFAULT at each post: 1 gives "Sim", another number clears it. Setting
    // DESCRICAO_DEFAULT elsewhere has no lasting effect.
    Campo(q, "DESCRICAO_DEFAULT").SetValue(Campo(q, "DEFAULT").AsInteger() == 1 ? Variant(QStringLiteral("Sim")) : Variant());
}

void CategoriasCliente::Exclui()
{
    if (lista.q.IsEmpty()) {
        AdvertenciaSemRegistro();
        return;
    }
    lista.ExcluiPerguntando();
}

// ---- price tables --------------------------------------------------------------------------

TabelasPrecoCliente::TabelasPrecoCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::TabelasPreco)
{
    lista.q.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

// Decides from its arguments alone, without a query, so the caller has to pass the flag, code and
// description of the type the client has at that moment.
std::optional<Recusa> TabelasPrecoCliente::TipoUsaTabelaPadrao(bool utilizaPadrao, const QString& codigoTipo,
                                                               const QString& descricaoTipo)
{
    if (!utilizaPadrao)
        return std::nullopt;
    return Aviso(QStringLiteral("Atenção! O Tipo deste cliente utiliza Tabela de Preço Padrão, favor realizar a "
                                "manutenção no Tipo de Cliente  ") +
                 codigoTipo + QStringLiteral(" - ") + descricaoTipo);
}

QString TabelasPrecoCliente::Pesquisa(bool descentralizada) const
{
    // NVL makes a table whose CANCELADO is null count as not cancelled; a bare comparison with 1
    // would give null for it and drop it from the search.
    QString sql = QStringLiteral(
        "SELECT T.NUMERO_TABELA \"Código\", T.DESCRICAO \"Descrição\", T.SEQUENCIAL_TABELA_PRECO \"Sequencial Tabela\" "
        "FROM TORKA_VEN.TABELA_PRECO T WHERE NVL(T.CANCELADO, 0) <> 1 AND NOT EXISTS (SELECT 1 FROM "
        "TORKA_FIN.CLIENTE_TABELA_PRECO C WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND "
        "C.CODIGO_CLIENTE = %1)")
                      .arg(static_cast<qint64>(lista.Pai()));
    // The company condition can simply be appended because the text so far ends inside its WHERE
    // clause. ORDER BY has to close the statement, so it is added only at the return.
    if (descentralizada)
        sql += QStringLiteral(" AND T.CODIGO_EMPRESA = %1").arg(RetornaEmpresa().AsInteger());
    return sql + QStringLiteral(" ORDER BY 1");
}

void TabelasPrecoCliente::antesGravar()
{
    db::Query& q = lista.q;
    // Only a row that is marked as default needs the count. Unticking is accepted without a check,
    // so a client may be left with no default table at all.
    if (Campo(q, "PADRAO").AsInteger() != 1)
        return;
    db::Query outro(q.DatabaseName());
    // Counts the client's other defaults. The row itself is left out by its ID, since a stored
    // default that is edited again would otherwise count itself and be refused.
    outro.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = "
                                       ":CODIGO_CLIENTE AND PADRAO = 1 AND ID_CLIENTE_TABELA_PRECO <> :ID"));
    outro.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetValue(Campo(q, "CODIGO_CLIENTE").Value());
    outro.ParamByName(QStringLiteral("ID")).SetValue(Campo(q, "ID_CLIENTE_TABELA_PRECO").Value());
    outro.Open();
    // With row 10 already the default, marking row 11 counts 1 and is refused, while saving row 10
    // again counts 0 and passes. The old default must therefore be unticked before another table
    // is ticked.
    if (outro.Fields(0).AsInteger() > 0)
        RecusaEAborta(Aviso(QStringLiteral("Atenção! Marque somente uma tabela de preço como padrão!"), QStringLiteral("PADRAO")));
}

void TabelasPrecoCliente::Adiciona(const Variant& numeroTabela, bool descentralizada)
{
    db::Query& q = lista.q;
    // Read before Novo(), because the appended row would make the list look filled and the
    // client's first table would never become the default.
    const bool primeira = q.IsEmpty();
    lista.Novo();
    Campo(q, "NUMERO_TABELA").SetValue(numeroTabela);
    // The number the user knows is turned into the key the row is linked by. Without
    // descentralizada the lowest key of that number is taken, whichever company owns it.
    Campo(q, "SEQUENCIAL_TABELA_PRECO").SetValue(TabelaPorNumero(q.DatabaseName(), numeroTabela, descentralizada));
    Campo(q, "PADRAO").SetAsInteger(primeira ? 1 : 0);
    lista.GravaOuDescarta();
    // No description is set in this method, unlike in EtiquetasCliente::Adiciona, so what the list
    // shows of the new row comes from opening it again.
    lista.Abre(lista.Pai());
}

void TabelasPrecoCliente::MarcaPadrao(bool padrao)
{
    db::Query& q = lista.q;
    if (q.IsEmpty())
        return;
    q.Edit();
    Campo(q, "PADRAO").SetAsInteger(padrao ? 1 : 0);
    lista.GravaOuDescarta();
}

void TabelasPrecoCliente::Exclui()
{
    lista.ExcluiPerguntando();
    lista.Abre(lista.Pai());
}

// ---- commercial sections -------------------------------------------------------------------

SecoesCliente::SecoesCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Secoes)
{
    lista.q.BeforePost = [this](db::Dataset&) { antesGravar(); };
}

// A new row that was left blank is dropped by the dataset when the next one is appended, so
// the list never holds two blank rows.
void SecoesCliente::Adiciona() { lista.Novo(); }

void SecoesCliente::SecaoSaida()
{
    db::Query& q = lista.q;
    // The description can be written only while the row is edited; leaving the column when merely
    // browsing changes nothing.
    if (EmEdicao(q))
        Campo(q, "DESCRICAO_SECAO").SetValue(RetornaCampo(QStringLiteral("TORKA_VEN.SECAO_COMERCIAL"), QStringLiteral("DESCRICAO"),
                                                          QStringLiteral("ID_SECAO_COMERCIAL"), {},
                                                          Campo(q, "ID_SECAO_COMERCIAL").Value()));
}

void SecoesCliente::TabelaSaida()
{
    db::Query& q = lista.q;
    // The lookup is limited to the current company, as the key lookup in antesGravar is, so the
    // description shown and the key stored come from the same company's tables.
    if (EmEdicao(q))
        Campo(q, "DESCRICAO_TABELA")
            .SetValue(RetornaCampo(QStringLiteral("TORKA_VEN.TABELA_PRECO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("NUMERO_TABELA"),
                                   QStringLiteral("CODIGO_EMPRESA = %1").arg(RetornaEmpresa().AsInteger()),
                                   Campo(q, "NUMERO_TABELA").Value()));
}

std::optional<PesquisaCodigo> SecoesCliente::Pesquisa(int coluna)
{
    // Both searches list the description first and the code second. The code is what Escolhido
    // expects as its value: ID_SECAO_COMERCIAL for column 0 and NUMERO_TABELA for column 2.
    if (coluna == 0)
        return PesquisaCodigo{QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_SECAO_COMERCIAL \"Código\" FROM "
                                             "TORKA_VEN.SECAO_COMERCIAL"),
                              {}, 2, PesquisaCodigo::Dialogo::Global5};
    if (coluna == 2)
        return PesquisaCodigo{QStringLiteral("SELECT DESCRICAO \"Descrição\", NUMERO_TABELA \"Número\" FROM "
                                             "TORKA_VEN.TABELA_PRECO"),
                              {}, 2, PesquisaCodigo::Dialogo::Global5};
    return std::nullopt;
}

void SecoesCliente::Escolhido(int coluna, const Variant& valor)
{
    db::Query& q = lista.q;
    // The chosen value needs a row in editing. An empty list gets a new row, otherwise the current
    // one is changed; a row already being edited is kept, so picking a section and then a table
    // fills the same row.
    if (!EmEdicao(q)) {
        if (q.IsEmpty())
            lista.Novo();
        else
            q.Edit();
    }
    if (coluna == 0) {
        Campo(q, "ID_SECAO_COMERCIAL").SetValue(valor);
        SecaoSaida();
    } else {
        // Every column other than 0 ends up here. Pesquisa offers a search only for 0 and 2, so a
        // value chosen through it is a table number at this point.
        Campo(q, "NUMERO_TABELA").SetValue(valor);
        TabelaSaida();
    }
}

bool SecoesCliente::SaidaColuna(int coluna)
{
    db::Query& q = lista.q;
    switch (coluna) {
    case 0:
        SecaoSaida();
        return false;
    case 2:
        TabelaSaida();
        return false;
    case 3:
        // The two Vazio tests repeat the rule of antesGravar on purpose: posting with either code
        // blank would end in an Abort that comes up through this method. A row with section 3 and
        // no table just stays in editing, and the answer is still true.
        if (!EmEdicao(q))
            lista.Novo();
        else if (!Vazio(q, "ID_SECAO_COMERCIAL") && !Vazio(q, "NUMERO_TABELA"))
            lista.Grava();
        return true;
    default:
        return false;
    }
}

void SecoesCliente::antesGravar()
{
    db::Query& q = lista.q;
    // A row that lacks either code cannot be posted, whoever posts it. The abort carries no
    // message, so a half-filled row is held back without a word to the user.
    if (Vazio(q, "ID_SECAO_COMERCIAL") || Vazio(q, "NUMERO_TABELA"))
        Abort();
    // The key is looked up at the post and not in TabelaSaida, so it belongs to the number that
    // finally stands in the row, even if that was changed several times.
    Campo(q, "SEQUENCIAL_TABELA_PRECO").SetValue(TabelaPorNumero(q.DatabaseName(), Campo(q, "NUMERO_TABELA").Value(), true));
}

void SecoesCliente::Exclui()
{
    lista.ExcluiPerguntando(QStringLiteral("Deseja excluir o registro ?"));
}

// ---- product lines and refused SIF plants --------------------------------------------------

LinhasCliente::LinhasCliente(CadastroEntidade& entidade)
    : lista(entidade, tabelas::Linhas), restricoes(entidade, tabelas::RestricoesSif)
{
    // The key is resolved again here, so a line whose code was set without LinhaSaida being run
    // still gets its SEQUENCIAL_LINHA. An unknown code gives null and leaves the key in the row
    // untouched.
    lista.q.BeforePost = [this](db::Dataset& q) {
        const Variant sequencial = RetornaCampo(QStringLiteral("TORKA_VEN.LINHA"), QStringLiteral("SEQUENCIAL_LINHA"),
                                                QStringLiteral("CODIGO_LINHA"), {}, Campo(q, "CODIGO_LINHA").Value());
        if (!sequencial.isNull())
            Campo(q, "SEQUENCIAL_LINHA").SetValue(sequencial);
    };
    // The parent of this second list is the client's line, since AbreRestricoes opens it by
    // ID_LINHA_CLIENTE. Its own Pai() is therefore not the client, whose key has to be taken from
    // lista.
    restricoes.aoNovo = [this](db::Dataset& q) { Campo(q, "CODIGO_CLIENTE").SetAsFloat(lista.Pai()); };
    // A refused plant typed in the grid is written as soon as it is posted.
    restricoes.q.AfterPost = [this](db::Dataset&) { AplicaNaTransacao(restricoes.entidade, restricoes.q); };
    // Runs before the AfterPost handler above, so a plant without a code is refused before
    // anything is sent to the database.
    restricoes.q.BeforePost = [](db::Dataset& q) {
        if (Campo(q, "CODIGO_SIF").IsNull())
            RecusaEAborta(Erro(QStringLiteral("Atenção! É necessário informar o Código SIF."), QStringLiteral("CODIGO_SIF")));
    };
}

QString LinhasCliente::Pesquisa() const
{
    return QStringLiteral("SELECT L.CODIGO_LINHA \"Linha\", L.DESCRICAO \"Descrição\" FROM TORKA_VEN.LINHA L WHERE NOT "
                          "EXISTS (SELECT 1 FROM TORKA_VEN.LINHA_CLIENTE C WHERE C.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA "
                          "AND C.CODIGO_CLIENTE = %1) ORDER BY L.CODIGO_LINHA")
        .arg(static_cast<qint64>(lista.Pai()));
}

void LinhasCliente::LinhaSaida()
{
    db::Query& q = lista.q;
    // Clearing the code also clears the two fields derived from it, and does so without the
    // warning given for an unknown line.
    if (Vazio(q, "CODIGO_LINHA")) {
        Campo(q, "DESCRICAO").SetValue(Variant());
        Campo(q, "SEQUENCIAL_LINHA").SetValue(Variant());
        return;
    }
    auto linha = RetornaRegistro(QStringLiteral("TORKA_VEN.LINHA"), QStringLiteral("DESCRICAO, SEQUENCIAL_LINHA"),
                                 QStringLiteral("CODIGO_LINHA"), {}, Campo(q, "CODIGO_LINHA").Value());
    const QString descricao = linha ? linha->ParamByName(QStringLiteral("DESCRICAO")).AsString() : QString();
    Campo(q, "DESCRICAO").SetAsString(descricao);
    if (linha)
        Campo(q, "SEQUENCIAL_LINHA").SetAsString(linha->ParamByName(QStringLiteral("SEQUENCIAL_LINHA")).AsString());
    // The test is on the text, so a line that exists with an empty description gets the same
    // warning as a missing one. The description was already blanked above; the abort then stops
    // whatever followed the exit of the field.
    if (descricao.isEmpty()) {
        ui::MessageBox(QStringLiteral("Linha não cadastrada!"), QStringLiteral(".:: Advertência ::."),
                       ui::MB_OK | ui::MB_ICONWARNING);
        Abort();
    }
}

void LinhasCliente::AbreRestricoes() { restricoes.Abre(Campo(lista.q, "ID_LINHA_CLIENTE").AsFloat()); }

void LinhasCliente::AdicionaRestricao()
{
    // Edit follows Grava because saving ends the editing that was under way, and the user should
    // find the line as he left it. AbreRestricoes comes after both, as it reads ID_LINHA_CLIENTE
    // from the saved row.
    if (lista.EmEdicao()) {
        lista.Grava();
        lista.q.Edit();
    }
    AbreRestricoes();
    restricoes.Novo();
}

void LinhasCliente::ExcluiRestricao()
{
    // The plants may not have been opened yet for a line, so a closed list gets the same warning
    // as an empty one. Active() is asked first, which keeps IsEmpty() from being called on a
    // closed dataset.
    if (!restricoes.q.Active() || restricoes.q.IsEmpty()) {
        AdvertenciaSemRegistro();
        return;
    }
    // Saves and resumes as AdicionaRestricao does, but does not open the plants again: that would
    // lose the position on the one about to be deleted.
    if (lista.EmEdicao()) {
        lista.Grava();
        lista.q.Edit();
    }
    restricoes.Exclui();
}

void LinhasCliente::Exclui()
{
    lista.ExcluiPerguntando();
}

// ---- label models and export layouts -------------------------------------------------------

EtiquetasCliente::EtiquetasCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Etiquetas) {}

QString EtiquetasCliente::Pesquisa() const
{
    return QStringLiteral("SELECT DISTINCT L.ID_LAYOUT_EXP \"Código\", L.DESCRICAO \"Descrição\" FROM TORKA_VEN.LAYOUT_EXP L "
                          "WHERE L.DESTINO = 'ET' AND L.ATIVO = 1 AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.CLIENTE_ETIQUETA E "
                          "WHERE E.ID_LAYOUT_EXP = L.ID_LAYOUT_EXP AND E.CODIGO_CLIENTE = %1) ORDER BY 2")
        .arg(static_cast<qint64>(lista.Pai()));
}

void EtiquetasCliente::Adiciona(const Variant& idLayout)
{
    db::Query& q = lista.q;
    lista.Novo();
    Campo(q, "ID_LAYOUT_EXP").SetValue(idLayout);
    // The description is filled in by hand because the list is not opened again after the save.
    Campo(q, "DESCRICAO").SetValue(RetornaCampo(QStringLiteral("TORKA_VEN.LAYOUT_EXP"), QStringLiteral("DESCRICAO"),
                                                QStringLiteral("ID_LAYOUT_EXP"), {}, idLayout));
    lista.GravaOuDescarta();
}

void EtiquetasCliente::Exclui()
{
    lista.ExcluiPerguntando();
}

void LayoutEtiquetaSaida(db::Query& cliente)
{
    if (!EmEdicao(cliente))
        return;
    db::Field& descricao = Campo(cliente, "LAYOUT_ETQ_CLIENTE_DESCRICAO");
    const QString texto = Campo(cliente, "LAYOUT_ETQ_CLIENTE_EXPEDICAO").AsString().trimmed();
    if (texto.isEmpty()) {
        descricao.SetValue(Variant());
        return;
    }
    const Variant lida = RetornaCampo(QStringLiteral("TORKA_VEN.LAYOUT_EXP"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("ID_LAYOUT_EXP"), {}, Variant(texto));
    const QString campo = QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO");
    // A null description has two possible causes: no such layout, or a layout without a
    // description. The second lookup asks for the constant 1, which is not null whenever the row
    // exists, so only a missing layout is refused.
    if (lida.isNull() && RetornaCampo(QStringLiteral("TORKA_VEN.LAYOUT_EXP"), QStringLiteral("1"),
                                      QStringLiteral("ID_LAYOUT_EXP"), {}, Variant(texto)).isNull()) {
        descricao.SetValue(Variant());
        RecusaEAborta(Erro(QStringLiteral("Layout (%1) inexistente! Por favor, verifique!").arg(texto), campo));
    }
    // An answer of 0 means inactive. The description is blanked but the typed code stays in the
    // row, in contrast to LayoutExpedicaoSaida, which clears both.
    if (LayoutExportacaoAtivo(texto.toDouble()) == 0) {
        descricao.SetValue(Variant());
        RecusaEAborta(Erro(QStringLiteral("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(texto), campo));
    }
    descricao.SetValue(lida);
}

void LayoutExpedicaoSaida(db::Query& cliente)
{
    if (!EmEdicao(cliente))
        return;
    db::Field& id = Campo(cliente, "ID_LAYOUT_ARQUIVO_EXP_REC");
    db::Field& descricao = Campo(cliente, "DESCRICAO_LAYOUT");
    if (id.AsString().trimmed().isEmpty()) {
        descricao.SetValue(Variant());
        return;
    }
    auto layout = RetornaRegistro(QStringLiteral("TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC"), QStringLiteral("DESCRICAO, ATIVO, EXPEDICAO"),
                                  QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"), {}, id.Value());
    const QString nome = layout ? layout->ParamByName(QStringLiteral("DESCRICAO")).AsString() : QString();
    const QString campo = QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC");
    // Clears the code and its description before refusing, since RecusaEAborta leaves by exception
    // and nothing after it would run. The checks below rely on this lambda not returning.
    auto recusa = [&](const QString& mensagem) {
        id.SetValue(Variant());
        descricao.SetValue(Variant());
        RecusaEAborta(Erro(mensagem, campo));
    };
    if (nome.isEmpty())
        recusa(QStringLiteral("O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!"));
    // Set before the two flags are checked; if either refuses, recusa blanks it again.
    descricao.SetAsString(nome);
    // A layout is certain to be there by now, because without one nome is empty and the refusal
    // above has already left. Only the text "0" refuses, so a flag that reads as empty passes,
    // here and in the next check.
    if (layout->ParamByName(QStringLiteral("ATIVO")).AsString() == u"0")
        recusa(QStringLiteral("O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout "
                              "Arquivo Expedição/Recepção!"));
    if (layout->ParamByName(QStringLiteral("EXPEDICAO")).AsString() == u"0")
        recusa(QStringLiteral("O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o Cadastro de "
                              "Layout Arquivo Expedição/Recepção!"));
}

void ArquivoFaturamentoSaida(db::Query& cliente)
{
    if (!EmEdicao(cliente))
        return;
    // An unknown file is not refused, unlike the two layouts above: the lookup then gives null and
    // the description is left blank beside the typed code.
    const Variant id = Campo(cliente, "ID_ARQUIVO_FATURAMENTO").Value();
    Campo(cliente, "DESCRICAO_ARQUIVO_FATURAMENTO")
        .SetValue(id.AsString().trimmed().isEmpty()
                      ? Variant()
                      : RetornaCampo(QStringLiteral("TORKA_VEN.ARQUIVO_FATURAMENTO"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("ID_ARQUIVO_FATURAMENTO"), {}, id));
}

} // namespace torka::registry
