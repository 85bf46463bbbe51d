// The agent's assignment lists: adding all links each source once and only what the single
// add offers, the search adds, the editors' exit steps and duplicate checks, the order
// numbering's single row, deletes, and the whole agent with its lists read back by a second
// process after the entity editor's commit.
#include "AgenteFixture.h"

#include "registry/entities/representatives/ListasRepresentante.h"

namespace torka::registry::testing {
namespace {

// The agent must have a saved record before its lists accept rows, so the helper below works in a
// fixed order: open, edit, save, build the lists, set the answer, open the lists. The lists are
// built on the fixture's agent; listas is a member of this derived class and so is destroyed
// before the base class members.
class ListasTest : public AgenteTest {
public:
    // The agent of entity 700, saved, with its lists; every question answered Yes.
    void AbreAgente(int idEntidade = 700)
    {
        Abre(idEntidade);
        agente->Edita();
        ASSERT_TRUE(agente->GravaRepresentante()) << Mensagens();
        listas = std::make_unique<ListasRepresentante>(*agente);
        // Set before the lists are opened, this callback stands in for the question dialog. It
        // keeps the questions in the order asked, so a test can check the wording and also that a
        // step asked nothing.
        listas->SetConfirma([this](const QString& pergunta) {
            perguntas << pergunta;
            return true;
        });
        listas->Abre();
    }
    ListaRepresentante& L(Lista l) { return (*listas)[l]; }
    // Goes through Probe, so rows this test has not yet committed do not count. The result is
    // text: joining several with + strings the digits together and does not sum them.
    QString Conta(const char* tabela) const
    {
        return Probe(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGO_REPRESENTANTE = 7700").arg(QLatin1String(tabela)));
    }

    std::unique_ptr<ListasRepresentante> listas;
    QStringList perguntas;
};

// Covers the seven lists that have an add-all here; team, substitutes and order numbering are left
// to the other tests. The expected numbers depend on the fixture's rows, so a new region or line
// there changes this table.
TEST_F(ListasTest, AdicionarTodasUmaVezSoOQueAInclusaoSimplesOferece)
{
    AbreAgente();
    struct Caso {
        Lista lista;
        int linhas;
        const char* pergunta;
    };
    const Caso casos[] = {
        {Lista::Categorias, 1, "Confirma a inclusão de todas as categorias?"},
        {Lista::Linhas, 2, "Confirma a inclusão de todas as linhas?"},
        {Lista::TabelasPreco, 1, "Confirma a inclusão de todas as tabelas de preço?"},
        {Lista::CondicoesPagamento, 2, "Confirma a inclusão de todas as condições de pagamento?"},
        {Lista::Regioes, 4, "Confirma a inclusão de todas as regiões de venda?"},
        {Lista::Especies, 2, "Confirma a inclusão de todas as espécies de pagamento?"},
        {Lista::Cotas, 1, "Confirma a inclusão de todas as cotas?"},
    };
    for (const Caso& c : casos) {
        // Without this, value(0) below would still hold the question of the list before.
        perguntas.clear();
        EXPECT_EQ(L(c.lista).AdicionaTodas(), c.linhas) << DescricaoDaLista(c.lista).tabela;
        // value(0) gives an empty string when nothing was asked, so a missing question fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(perguntas.value(0).toStdString(), QString::fromUtf8(c.pergunta).toStdString());
        EXPECT_EQ(L(c.lista).AdicionaTodas(), 0) << "a second time adds nothing: " << DescricaoDaLista(c.lista).tabela;
    }
    // The test sets neither field: the add itself starts a line with discount 0 and a payment kind
    // with a minimum order of 1.
    EXPECT_EQ(L(Lista::Linhas).query.FieldByName(QStringLiteral("DESCONTO")).AsString(), QStringLiteral("0"));
    EXPECT_EQ(L(Lista::Especies).query.FieldByName(QStringLiteral("PEDIDO_MINIMO")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(L(Lista::TabelasPreco).query.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).AsInteger(), 81);
    EXPECT_EQ(L(Lista::Categorias).query.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).AsInteger(), 1);
    // The sectors of the new regions, and the regions of the first sector.
    listas->Abre();
    // Four regions were added in the loop. They belong to two sectors, and the region list shows
    // just the current sector's share, 2 of the 4.
    EXPECT_EQ(listas->qrySetores.RecordCount(), 2);
    EXPECT_EQ(L(Lista::Regioes).query.RecordCount(), 2) << "NORTE: regions 10 and 11";

    // Nothing is seen by another process before the entity editor commits; all of it after.
    EXPECT_EQ(Conta("TORKA_VEN.LINHA_REPRESENTANTE"), QStringLiteral("0"));
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Conta("TORKA_VEN.LINHA_REPRESENTANTE"), QStringLiteral("2"));
    EXPECT_EQ(Conta("TORKA_FIN.REGIAO_REPRESENTANTE"), QStringLiteral("4"));
    // Counting only view rows with a sequence above 0 checks the numbering too: a link that
    // reached the table without its number would leave this at 3 or less.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.V_REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 7700 "
                                   "AND SEQUENCIAL_REGIAO_REPRESENTANT > 0")),
              QStringLiteral("4"));
}

// The lists are opened on an agent that was never saved. The confirmation still answers Yes, so
// the refusals come from the missing record and not from the answer.
TEST_F(ListasTest, AcoesDeUmAgenteSemRegistroNaoGravamNada)
{
    Abre();
    ListasRepresentante l(*agente);
    l.SetConfirma([](const QString&) { return true; });
    l.Abre();
    EXPECT_EQ(l[Lista::Linhas].AdicionaTodas(), 0);
    EXPECT_FALSE(l[Lista::TabelasPreco].AdicionaEscolhido(Variant(81)));
    EXPECT_FALSE(l.PodeAdicionarNumeracao());
    // Three refused calls are expected to leave exactly two messages, which Mensagens joins with a
    // bar.
    EXPECT_EQ(Mensagens(), "Grave os dados do Agente antes de alterar as suas listas!|Grave os dados do Agente antes de "
                           "alterar as suas listas!");
    ASSERT_TRUE(entidade->Confirma());
    // The two tables are counted whole, without an agent code, because a row written by mistake
    // could carry any code or none.
    EXPECT_EQ(Probe(QStringLiteral("SELECT (SELECT COUNT(*) FROM TORKA_VEN.LINHA_REPRESENTANTE) + (SELECT COUNT(*) FROM "
                                   "TORKA_VEN.TABELA_PRECO_REPRESENTANTE) FROM DUAL")),
              QStringLiteral("0"));
}

TEST_F(ListasTest, InclusoesPelaPesquisa)
{
    AbreAgente();
    // AdicionaEscolhido takes the key a search would have returned, so the test needs no search
    // window.
    ASSERT_TRUE(L(Lista::CondicoesPagamento).AdicionaEscolhido(Variant(QStringLiteral("3060"))));
    ASSERT_TRUE(L(Lista::CondicoesPagamento).AdicionaEscolhido(Variant(QStringLiteral("AV"))));
    db::Query& condicoes = L(Lista::CondicoesPagamento).query;
    // The reading order matters here: 3060 is expected as the first row with 2 installments, AV as
    // the second. AV has no installment rows and still shows 1.
    condicoes.First();
    EXPECT_EQ(condicoes.FieldByName(QStringLiteral("QTD_PARCELAS")).AsInteger(), 2);
    condicoes.Next();
    EXPECT_EQ(condicoes.FieldByName(QStringLiteral("QTD_PARCELAS")).AsInteger(), 1) << "a condition without installments";
    ASSERT_TRUE(L(Lista::TabelasPreco).AdicionaEscolhido(Variant(81)));
    ASSERT_TRUE(L(Lista::Cotas).AdicionaEscolhido(Variant(1)));
    ASSERT_TRUE(L(Lista::Equipe).AdicionaEscolhido(Variant(9000)));
    EXPECT_EQ(L(Lista::Equipe).query.FieldByName(QStringLiteral("NOME_VENDEDOR")).AsString(), QStringLiteral("NORTE"));

    // The search statements offer only what is not linked (and no cancelled price table).
    const auto oferece = [this](Lista l) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QLatin1String(DescricaoDaLista(l).pesquisa));
        q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(Variant(7700));
        q.Open();
        return q.RecordCount();
    };
    EXPECT_EQ(oferece(Lista::TabelasPreco), 0);
    EXPECT_EQ(oferece(Lista::CondicoesPagamento), 0);
    EXPECT_EQ(oferece(Lista::Categorias), 1) << "only the active category";
    EXPECT_EQ(oferece(Lista::Suplentes), 1);

    // The team's delete asks its own question.
    ASSERT_TRUE(L(Lista::Equipe).Exclui());
    // The list of questions was not cleared in this test, so finding the delete's question at
    // index 0 also proves that the five adds before it asked nothing.
    EXPECT_EQ(perguntas.value(0).toStdString(), "Deseja excluir este registro?");
    ASSERT_TRUE(entidade->Confirma());
    // Joined text, not a sum: 2 payment conditions, 0 team members after the delete, and 1 quota
    // give "201".
    EXPECT_EQ(Conta("TORKA_VEN.CONDICAO_PAGAMENTO_REPRES") + Conta("TORKA_FIN.AGENTE_VENDEDOR") +
                  Conta("TORKA_VEN.COTA_VENDA_REPRESENTANTE"),
              QStringLiteral("201"));
}

// Follows what a row editor does on each list: Novo opens a row, SaidaCodigo checks the code when
// its field is left, Grava checks again and posts. Committed values are read at the end.
TEST_F(ListasTest, EditoresDeLinhaEspecieRegiaoESuplente)
{
    AbreAgente();
    ListaRepresentante& linhas = L(Lista::Linhas);
    ASSERT_TRUE(linhas.Novo());
    linhas.query.FieldByName(QStringLiteral("CODIGO_LINHA")).SetAsString(QStringLiteral("L1"));
    // The exit step returns an optional refusal, so false means the code was accepted.
    EXPECT_FALSE(linhas.SaidaCodigo(QStringLiteral("CODIGO_LINHA")));
    linhas.query.FieldByName(QStringLiteral("DESCONTO")).SetValue(Variant(5));
    ASSERT_TRUE(linhas.Grava()) << Mensagens();
    EXPECT_TRUE(linhas.query.FieldByName(QStringLiteral("PRINCIPAL")).AsInteger() == 0);
    // The same line again: the exit says so, the post refuses it.
    ASSERT_TRUE(linhas.Novo());
    linhas.query.FieldByName(QStringLiteral("CODIGO_LINHA")).SetAsString(QStringLiteral("L1"));
    // value_or turns an accepted code into an empty message, so a missing refusal shows as a text
    // difference.
    EXPECT_EQ(linhas.SaidaCodigo(QStringLiteral("CODIGO_LINHA")).value_or(Recusa{}).mensagem.toStdString(),
              "Linha não cadastrada ou já vinculada ao agente!");
    // The exit refused the code, so the key is set by hand to reach the duplicate check that Grava
    // makes on its own.
    linhas.query.FieldByName(QStringLiteral("SEQUENCIAL_LINHA")).SetValue(Variant(1));
    EXPECT_FALSE(linhas.Grava());
    // Just one message was shown: the exit's refusal is handed back to the caller and not
    // displayed.
    EXPECT_EQ(Mensagens(), "Linha já cadastrada!");
    // The refused row is still open for insert and has to be dropped before the list is reopened.
    linhas.query.Cancel();
    // Only the discount of the existing line changes: saved without a message.
    mensagens.clear();
    linhas.Abre();
    linhas.query.Edit();
    // The row being edited must not count as a duplicate of itself.
    EXPECT_FALSE(linhas.SaidaCodigo(QStringLiteral("CODIGO_LINHA")));
    linhas.query.FieldByName(QStringLiteral("DESCONTO")).SetValue(Variant(7));
    ASSERT_TRUE(linhas.Grava());
    EXPECT_EQ(linhas.query.FieldByName(QStringLiteral("DESCONTO")).AsInteger(), 7);

    ListaRepresentante& especies = L(Lista::Especies);
    ASSERT_TRUE(especies.AdicionaEscolhido(Variant(1)));
    ASSERT_TRUE(especies.Novo());
    especies.query.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).SetValue(Variant(1));
    EXPECT_FALSE(especies.Grava());
    EXPECT_EQ(mensagens.last().toStdString(), "Espécie pagamento já cadastrada!");
    // The same open row is reused with a code that does not exist, which the exit refuses with
    // another text than the duplicate.
    especies.query.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).SetValue(Variant(9));
    EXPECT_EQ(especies.SaidaCodigo(QStringLiteral("ID_ESPECIE_COBRANCA")).value_or(Recusa{}).mensagem.toStdString(),
              "Espécie Cobrança não Cadastrada !");
    especies.query.Cancel();
    especies.Abre();
    especies.query.Edit();
    especies.query.FieldByName(QStringLiteral("PEDIDO_MINIMO")).SetValue(Variant(250));
    ASSERT_TRUE(especies.Grava());

    ListaRepresentante& suplentes = L(Lista::Suplentes);
    ASSERT_TRUE(suplentes.Novo());
    // Three cases follow in one open row: an empty code is refused, 9000 is refused, and 8200 is
    // accepted and brings its phone number with it.
    EXPECT_EQ(suplentes.SaidaCodigo(QStringLiteral("CODIGO_SUPLENTE")).value_or(Recusa{}).mensagem.toStdString(),
              "Suplente Inválido !");
    suplentes.query.FieldByName(QStringLiteral("CODIGO_SUPLENTE")).SetValue(Variant(9000));
    EXPECT_TRUE(suplentes.SaidaCodigo(QStringLiteral("CODIGO_SUPLENTE"))) << "a seller is no substitute";
    suplentes.query.FieldByName(QStringLiteral("CODIGO_SUPLENTE")).SetValue(Variant(8200));
    EXPECT_FALSE(suplentes.SaidaCodigo(QStringLiteral("CODIGO_SUPLENTE")));
    EXPECT_EQ(suplentes.query.FieldByName(QStringLiteral("FONE")).AsString(), QStringLiteral("1130000000"));
    ASSERT_TRUE(suplentes.Grava());

    ListaRepresentante& regioes = L(Lista::Regioes);
    // A region is added under a sector, so the sector is set first.
    regioes.setor = Variant(1);
    ASSERT_TRUE(regioes.AdicionaEscolhido(Variant(10)));
    EXPECT_FALSE(regioes.AdicionaEscolhido(Variant(10)));
    EXPECT_EQ(mensagens.last().toStdString(), "Região de venda já cadastrada!");
    // Adding leaves the flag alone; only the delete below turns it on.
    EXPECT_FALSE(agente->excluiuRegiao);
    ASSERT_TRUE(regioes.Exclui());
    EXPECT_TRUE(agente->excluiuRegiao);

    ASSERT_TRUE(entidade->Confirma());
    // NVL shows that PRINCIPAL was stored as null, here as -1, although AsInteger read it as 0
    // above. The discount is the edited 7, not the first 5.
    EXPECT_EQ(Probe(QStringLiteral("SELECT DESCONTO || ' ' || NVL(PRINCIPAL, -1) FROM TORKA_VEN.LINHA_REPRESENTANTE WHERE "
                                   "CODIGO_REPRESENTANTE = 7700")),
              QStringLiteral("7 -1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT PEDIDO_MINIMO FROM TORKA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = "
                                   "7700")),
              QStringLiteral("250"));
    // Joined text again: 1 substitute and 0 regions, since the only region was deleted.
    EXPECT_EQ(Conta("TORKA_FIN.SUPLENTE") + Conta("TORKA_FIN.REGIAO_REPRESENTANTE"), QStringLiteral("10"));
}

TEST_F(ListasTest, CategoriaDesativadaRecusadaPelaVerificacaoDaCategoria)
{
    AbreAgente();
    ListaRepresentante& categorias = L(Lista::Categorias);
    ASSERT_TRUE(categorias.Novo());
    categorias.query.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).SetValue(Variant(2));
    // The exit accepts the inactive category and merely leaves its name empty; the refusal comes
    // later, from Grava.
    EXPECT_FALSE(categorias.SaidaCodigo(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")));
    EXPECT_TRUE(categorias.query.FieldByName(QStringLiteral("DESCRICAO")).IsNull()) << "an inactive category has no name";
    dialogs.ExpectMessage(QStringLiteral("Atenção! Esta categoria está desativada!"));
    EXPECT_FALSE(categorias.Grava());
    // A refused Grava leaves the row open, so the same row is corrected and saved without a second
    // Novo.
    categorias.query.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).SetValue(Variant(1));
    categorias.query.FieldByName(QStringLiteral("DEFAULT")).SetValue(Variant(1));
    ASSERT_TRUE(categorias.Grava());
    EXPECT_EQ(categorias.query.FieldByName(QStringLiteral("DESCRICAO_DEFAULT")).AsString(), QStringLiteral("Sim"));
}

TEST_F(ListasTest, NumeracaoDosPedidosTemUmaLinhaSo)
{
    AbreAgente();
    EXPECT_TRUE(listas->PodeAdicionarNumeracao());
    ListaRepresentante& numeracao = L(Lista::Numeracao);
    ASSERT_TRUE(numeracao.Novo());
    numeracao.query.FieldByName(QStringLiteral("SEQUENCIAL_GRUPO")).SetValue(Variant(3));
    numeracao.query.FieldByName(QStringLiteral("VALOR_LIMITE")).SetValue(Variant(5000));
    ASSERT_TRUE(numeracao.Grava());
    EXPECT_FALSE(listas->PodeAdicionarNumeracao());
    // Novo refuses by itself, so the single row holds even for a caller that skips
    // PodeAdicionarNumeracao.
    EXPECT_FALSE(numeracao.Novo());
    ASSERT_TRUE(numeracao.Exclui());
    EXPECT_TRUE(listas->PodeAdicionarNumeracao());
}

} // namespace
} // namespace torka::registry::testing
