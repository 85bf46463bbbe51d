// The agent record: a new agent starts with its defaults and is written with its code and one
// link row inside the entity editor's transaction, seen by a second process only after the
// commit and not at all after a kill; the checks before the save, the agent-type rules, the
// guarded columns, the handheld password, the payment criteria and what closing requires.
#include "AgenteFixture.h"
#include "ProcessFiles.h"

#include <QRegularExpression>
#include <QThread>
#include <cstdio>

namespace torka::registry::testing {
namespace {

// Drives the agent editor through the same steps a user takes and checks the outcome from outside.
// Most tests load an entity with Abre, enter edit, set fields, call GravaRepresentante and then
// end the work with Confirma or Descarta on the entity editor, which owns the transaction. Until
// Confirma the agent's rows are pending, so Probe, which reads beyond that transaction, still
// finds the old state. Refusals leave their text in the fixture's message list, and closing rules
// come back as an optional Recusa. The last pair of tests runs the same steps in a child process
// that is killed before the commit.
const char* const kRetrato =
    "SELECT (SELECT COUNT(*) FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 700) || ' ' || (SELECT COUNT(*) FROM "
    "TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 700 AND ID_TIPO_ENTIDADE = 12) FROM DUAL";

TEST_F(AgenteTest, NovoAgenteComOsPadroesTomaOCodigoDaEntidadeNaTransacao)
{
    Abre();
    // Entity 700 must have no agent row yet; otherwise the values below would be stored ones
    // instead of the defaults given by Edita.
    ASSERT_TRUE(agente->qryRepresentante.IsEmpty());
    agente->Edita();
    const std::pair<const char*, const char*> padroes[] = {
        {"TIPO_AGENTE", "R"},          {"VENDA_PADRAO", "BA"},          {"BLOQUEIO_AUTOMATICO", "1"},
        {"VERIFICA_LIMITE_CREDITO", "1"}, {"PERCENTUAL_LIMITE_PEDIDO", "20"}, {"BASE_COMISSAO_SUPERVISOR", "C"},
        {"RECEBE_COMISSAO_EQUIPE", "0"}, {"ACESSAR_COBRANCA", "0"},     {"COMISSAO", "0"},
    };
    for (const auto& [coluna, valor] : padroes)
        EXPECT_EQ(Campo(coluna).AsString(), QString::fromUtf8(valor)) << coluna;

    Campo("ID_TIPO_COMISSAO").SetValue(Variant(1));
    // A false result means the code was accepted. Leaving the field is also what fills the
    // description checked next, so setting the value alone is not enough.
    EXPECT_FALSE(agente->SaidaTipoComissao());
    EXPECT_EQ(Campo("DESCRICAO_TIPO_COMISSAO").AsString(), QStringLiteral("PADRAO"));
    ASSERT_TRUE(agente->GravaRepresentante()) << Mensagens();
    EXPECT_EQ(agente->Codigo(), 7700);
    // The two numbers are the agent rows and the type 12 links of entity 700. The save has
    // succeeded, yet "0 0" shows that both rows are still pending in the entity's transaction.
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    // NVL2 reduces the stamp date to D or a dash, so the comparison does not depend on the time of
    // the run.
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_REPRESENTANTE || ' ' || RAZAO_SOCIAL || ' ' || CGC_CPF || ' ' || "
                                   "USUARIO_ALTERA_TIPO_COMISSAO || ' ' || NVL2(DATA_ALTERACAO_TIPO_COMISSAO, 'D', '-') "
                                   "FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 700")),
              QStringLiteral("7700 CARLOS DE SOUZA 529.982.247-25 JOAO D"));

    // A second save keeps the code, adds no link row and, with the type unchanged, no new stamp.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.REPRESENTANTE SET USUARIO_ALTERA_TIPO_COMISSAO = 'OUTRO' WHERE "
                                   "ID_ENTIDADE = 700"));
    // OUTRO serves as a marker: a save that stamped the commission type again would put JOAO back
    // in its place.
    Abre();
    agente->Edita();
    Campo("VENDA_BALCAO").SetValue(Variant(1));
    ASSERT_TRUE(agente->GravaRepresentante()) << Mensagens();
    ASSERT_TRUE(entidade->Confirma());
    // Still one agent and one link: a save that inserted the link again would give "1 2".
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_REPRESENTANTE || ' ' || VENDA_BALCAO || ' ' || "
                                   "USUARIO_ALTERA_TIPO_COMISSAO FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 700")),
              QStringLiteral("7700 1 OUTRO"));
}

TEST_F(AgenteTest, CodigoDaEntidadeJaDeOutroAgenteDaOProximoCodigoLivre)
{
    Abre(710);
    agente->Edita();
    ASSERT_TRUE(agente->GravaRepresentante()) << Mensagens();
    // Code 8000 already belongs to the agent of entity 730, so the new agent gets 9001, the number
    // after 9000, which the agent of entity 740 holds.
    EXPECT_EQ(agente->Codigo(), 9001);
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_REPRESENTANTE FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 710")),
              QStringLiteral("9001"));
    // The earlier holder must keep its code; the clash is settled on the new agent's side.
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_ENTIDADE FROM TORKA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 8000")),
              QStringLiteral("730"));
}

TEST_F(AgenteTest, VerificacoesAntesDeGravar)
{
    // One refusal: prepara spoils a record already in edit, and mensagem is the full text that the
    // save must then leave.
    struct Caso {
        const char* nome;
        std::function<void(AgenteTest&)> prepara;
        const char* mensagem;
    };
    const auto campo = [](AgenteTest& t, const char* c, const Variant& v) { t.Campo(c).SetValue(v); };
    // The first three cases take the team commission from its sides: the flag needs a type, the
    // type must be of the standard method, and a type needs the flag. They use agent types S and
    // G, since for a seller the save clears these fields instead of refusing them.
    const Caso casos[] = {
        {"equipe sem tipo", [&](AgenteTest& t) { campo(t, "TIPO_AGENTE", Variant(QStringLiteral("S")));
                                                  campo(t, "RECEBE_COMISSAO_EQUIPE", Variant(1)); },
         "É necessário informar o Tipo de Comissão referente a Comissão por Equipe!"},
        {"equipe de margem", [&](AgenteTest& t) { campo(t, "TIPO_AGENTE", Variant(QStringLiteral("G")));
                                                   campo(t, "RECEBE_COMISSAO_EQUIPE", Variant(1));
                                                   // Commission type 2 exists but is not of the
                                                   // standard method. Type 1 is accepted in the last
                                                   // part of this test, so the refusal comes from the
                                                   // method and not from the field being filled.
                                                   campo(t, "ID_TIPO_COMISSAO_EQUIPE", Variant(2)); },
         "O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão! Informe outro Tipo Comissão que seja "
         "do Tipo Método Apuração Padrão."},
        {"tipo sem marcar", [&](AgenteTest& t) { campo(t, "TIPO_AGENTE", Variant(QStringLiteral("S")));
                                                  campo(t, "ID_TIPO_COMISSAO_EQUIPE", Variant(1)); },
         "É necessário marcar o parâmetro \"Recebe Comissão por Equipe\" quando o \"Tipo Comissão\" for informado!"},
        {"gerente vendedor", [&](AgenteTest& t) { campo(t, "CODIGO_GERENTE", Variant(9000)); },
         "ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\""},
        {"conta inexistente", [&](AgenteTest& t) { campo(t, "NUMERO_CONTA", Variant(9999)); }, "Conta Contábil não cadastrada!"},
        {"conta desativada", [&](AgenteTest& t) { campo(t, "NUMERO_CONTA", Variant(3102)); },
         "Conta Contábil informada está desativada!"},
        {"conta sintetica", [&](AgenteTest& t) { campo(t, "NUMERO_CONTA", Variant(31)); },
         "A conta contábil não é do último nível !"},
    };
    for (const Caso& c : casos) {
        Abre();
        agente->Edita();
        c.prepara(*this);
        EXPECT_FALSE(agente->GravaRepresentante()) << c.nome;
        // The whole list is compared with one text, so a second refusal in the same save, or a
        // message left over from the previous case, would fail here too.
        EXPECT_EQ(Mensagens(), QString::fromUtf8(c.mensagem).toStdString()) << c.nome;
        // A refused save must leave the record in edit, so that the user can correct the field and
        // save again.
        EXPECT_TRUE(agente->EmEdicao()) << c.nome;
        // Drops the refused edit, so that the next case again starts from an entity without an
        // agent.
        entidade->Descarta();
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));

    // Accepted: a manager of type G, a leaf account (stored by its key), a team type hidden
    // for a seller is cleared.
    Abre();
    agente->Edita();
    campo(*this, "CODIGO_GERENTE", Variant(8000));
    campo(*this, "NUMERO_CONTA", Variant(3101));
    campo(*this, "TIPO_AGENTE", Variant(QStringLiteral("V")));
    campo(*this, "RECEBE_COMISSAO_EQUIPE", Variant(1));
    campo(*this, "ID_TIPO_COMISSAO_EQUIPE", Variant(1));
    // The team flag and type are both filled here, yet the save goes through, because type V has
    // no team commission.
    ASSERT_TRUE(agente->GravaRepresentante()) << Mensagens();
    EXPECT_EQ(agente->NomeGerente(), QStringLiteral("GERENTE GERAL"));
    ASSERT_TRUE(entidade->Confirma());
    // Account number 3101 is stored as its key 70, and the team flag is back to 0. NVL shows the
    // cleared team type as 0; a plain null would leave a gap in the joined text.
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CONTA_CONTABIL || ' ' || RECEBE_COMISSAO_EQUIPE || ' ' || "
                                   "NVL(ID_TIPO_COMISSAO_EQUIPE, 0) FROM TORKA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 700")),
              QStringLiteral("70 0 0"));
}

TEST_F(AgenteTest, TipoDoAgenteNaoMudaComComissaoPorEquipe)
{
    Abre(730);
    // With neither the team flag nor a team type set, the agent type may change freely. S is one
    // of the types for which the team fields are shown.
    ASSERT_TRUE(agente->MudaTipoAgente(QStringLiteral("S")));
    EXPECT_TRUE(agente->EquipeVisivel());
    // The flag and the type are tried separately, first the flag alone and then the type alone,
    // because either one must be enough to block the change.
    Campo("RECEBE_COMISSAO_EQUIPE").SetValue(Variant(1));
    EXPECT_FALSE(agente->MudaTipoAgente(QStringLiteral("V")));
    // A refused change leaves the previous type in the field.
    EXPECT_EQ(Campo("TIPO_AGENTE").AsString(), QStringLiteral("S"));
    Campo("RECEBE_COMISSAO_EQUIPE").SetValue(Variant(0));
    Campo("ID_TIPO_COMISSAO_EQUIPE").SetValue(Variant(1));
    EXPECT_FALSE(agente->MudaTipoAgente(QStringLiteral("R")));
    // The two refusals arrive in call order, joined by a bar, and each has its own wording.
    EXPECT_EQ(Mensagens(), QString(QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe "
                                                  "Comissão por Equipe\" estiver marcado. !|Não é Permitido alterar o Tipo "
                                                  "do Agente quando o Parâmetro \"Tipo Comissão\" do grupo \"Recebe Comissão "
                                                  "por Equipe\" for informado. !"))
                               .toStdString());
    // Unticking the team commission clears its type; then the type may change.
    EXPECT_FALSE(agente->HabilitaComissaoEquipe(0));
    // The type has to become null along with the flag, since a type left behind would block the
    // change on the next line, as it did above.
    EXPECT_TRUE(Campo("ID_TIPO_COMISSAO_EQUIPE").IsNull());
    EXPECT_TRUE(agente->MudaTipoAgente(QStringLiteral("R")));
    EXPECT_FALSE(agente->EquipeVisivel());
}

TEST_F(AgenteTest, ComissaoContaESenhaSoComPermissaoDeManutencao)
{
    // The right is read from the employee row of JOAO, the user whose name the saves in these
    // tests stamp.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_INCLUIR_AGENTE = 0 WHERE USERNAME = 'JOAO'"));
    const std::string semPermissao = QString(QStringLiteral(
        "Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o Administrador do Sistema as "
        "permissões no cadastro de Funcionário!")).toStdString();
    // Each entry touches one guarded value and nothing else, so no guard can hide behind another.
    // Type 1 and account 3101 are valid elsewhere in these tests, so the refusal can come from the
    // permission alone.
    const std::function<void(AgenteTest&)> guardados[] = {
        [](AgenteTest& t) { t.Campo("ID_TIPO_COMISSAO").SetValue(Variant(1)); },
        [](AgenteTest& t) { t.Campo("NUMERO_CONTA").SetValue(Variant(3101)); },
        [](AgenteTest& t) { t.agente->DefineSenhaPocket(QStringLiteral("1234")); },
    };
    for (const auto& muda : guardados) {
        Abre(740);
        agente->Edita();
        muda(*this);
        EXPECT_FALSE(agente->GravaRepresentante());
        EXPECT_EQ(Mensagens(), semPermissao);
        // Clears the guarded change before the next entry; otherwise a refusal could still be due
        // to the earlier one.
        entidade->Descarta();
    }
    // Other settings save without the permission.
    Abre(740);
    agente->Edita();
    Campo("VENDA_VISITA").SetValue(Variant(1));
    EXPECT_TRUE(agente->GravaRepresentante()) << Mensagens();
}

TEST_F(AgenteTest, SenhaPocketGuardadaSoComoHash)
{
    Abre(740);
    // There is no Edita before this call: setting the password is enough by itself for the
    // following save to write it.
    agente->DefineSenhaPocket(QStringLiteral("4321"));
    ASSERT_TRUE(agente->GravaRepresentante()) << Mensagens();
    ASSERT_TRUE(entidade->Confirma());
    const QString guardada =
        Probe(QStringLiteral("SELECT SENHA_POCKET FROM TORKA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 9000"));
    EXPECT_TRUE(guardada.startsWith(u"s1$")) << guardada.toStdString();
    // Only the salt and a SHA-256 digest are kept, both in hex. (Looking for "4321" in the
    // stored text failed whenever the random salt or the digest held those digits.)
    EXPECT_EQ(guardada.count(u'$'), 2) << guardada.toStdString();
    // The stored text has three parts split by the dollar signs: the s1 prefix, the salt and the
    // digest. The loop skips the prefix, which is not hex.
    const QStringList partes = guardada.split(u'$');
    for (const QString& parte : partes.mid(1))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]+$")).match(parte).hasMatch()) << guardada.toStdString();
    // A SHA-256 digest has 32 bytes, which makes 64 hex digits.
    EXPECT_EQ(partes.value(2).size(), 64) << guardada.toStdString();
    // Reopened so that the comparison runs against the stored hash and not against anything kept
    // from setting the password.
    Abre(740);
    EXPECT_TRUE(agente->SenhaPocketConfere(QStringLiteral("4321")));
    EXPECT_FALSE(agente->SenhaPocketConfere(QStringLiteral("1234")));
}

TEST_F(AgenteTest, AcoesDeUmAgenteSemRegistroSaoRecusadas)
{
    Abre();
    // Entity 700 has no agent and no edit has begun, so there is nothing to save first and no
    // agent code for the lists to hang on.
    EXPECT_FALSE(agente->SalvaAntes());
    EXPECT_FALSE(agente->NovoCriterio());
    EXPECT_FALSE(agente->GravaAgrupamento(1));
    // One message for each of the three refused calls.
    EXPECT_EQ(mensagens.size(), 3);
    EXPECT_EQ(mensagens.value(0).toStdString(), "Grave os dados do Agente antes de alterar as suas listas!");
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.AGRUPAMENTO_AGENTE")), QStringLiteral("0"));
    // A new agent begun by an edit is saved first, and then the action goes on.
    agente->Edita();
    // The difference from the refusal above is the Edita: with a new agent in edit, the call saves
    // it first, and the grouping row then has a code to refer to.
    EXPECT_TRUE(agente->GravaAgrupamento(1));
    EXPECT_EQ(agente->Agrupamento(), 1);
    EXPECT_TRUE(agente->GravaAgrupamento(0));
    EXPECT_EQ(agente->Agrupamento(), 0);
    ASSERT_TRUE(entidade->Confirma());
    // Two calls leave one row holding the later value, so the second updates instead of inserting.
    // With a single row, MAX is simply that row's value.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(TIPO_AGRUPAMENTO) FROM TORKA_VEN.AGRUPAMENTO_AGENTE WHERE "
                                   "CODIGO_REPRESENTANTE = 7700")),
              QStringLiteral("1 0"));
}

TEST_F(AgenteTest, CriteriosDePagamentoSomamCemPorEmpresaAoFechar)
{
    Abre(740);
    // An empty result means that closing is allowed. This agent starts without criteria, so there
    // is no company total to bring to 100.
    EXPECT_FALSE(agente->VerificaFechamento());
    // Enters one criterion as a user would, leaving every key field after filling it, and returns
    // whether the row was saved. EXPECT is used inside because a fatal ASSERT needs a function
    // that returns void.
    const auto criterio = [this](const char* especie, double percentual, int entidadeCodigo, int empresa) {
        EXPECT_TRUE(agente->NovoCriterio()) << Mensagens();
        db::Query& q = agente->qryCriterio;
        const std::pair<const char*, Variant> campos[] = {{"CODIGO_ESPECIE", Variant(QString::fromLatin1(especie))},
                                                          {"CODIGO_ENTIDADE", Variant(entidadeCodigo)},
                                                          {"CODIGO_EMPRESA", Variant(empresa)}};
        for (const auto& [c, v] : campos) {
            q.FieldByName(QLatin1String(c)).SetValue(v);
            agente->SaidaCriterio(QLatin1String(c));
        }
        q.FieldByName(QStringLiteral("PERCENTUAL_PAGAMENTO")).SetValue(Variant(percentual));
        return agente->GravaCriterio();
    };
    // An entity that is not a supplier receives no share.
    EXPECT_FALSE(criterio("DP", 50, 730, 1));
    EXPECT_EQ(Mensagens(), "Entidade não cadastrada como Fornecedor!");
    // The refused row is still pending in the query. Cancelling it keeps it out of the totals and
    // clears the way for the next new row.
    agente->qryCriterio.Cancel();
    ASSERT_TRUE(criterio("DP", 60, 500, 1));
    ASSERT_TRUE(criterio("DP", 30, 500, 1));
    // A second company at exactly 100 shows that the totals are kept per company and not per
    // agent.
    ASSERT_TRUE(criterio("DP", 100, 500, 2));
    agente->qryCriterio.First();
    // The first row belongs to company 1, whose total is 60 + 30 = 90; the 100 of company 2 is
    // left out.
    EXPECT_EQ(agente->qryCriterio.FieldByName(QStringLiteral("PERCENTUAL_TOTAL")).AsFloat(), 90);
    EXPECT_EQ(agente->qryCriterio.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("DUPLICATA"));
    // Company 2 is complete, but company 1 at 90 is enough to hold up closing. An empty Recusa
    // stands in when there is no refusal, so a failure prints an empty text instead of reading an
    // empty optional.
    EXPECT_EQ(agente->VerificaFechamento().value_or(Recusa{}).mensagem.toStdString(),
              "O Percentual Pagamento não pode ser menor que 100%");
    ASSERT_TRUE(criterio("DP", 20, 500, 1));
    // Now 60 + 30 + 20 = 110 for company 1.
    EXPECT_EQ(agente->VerificaFechamento().value_or(Recusa{}).mensagem.toStdString(),
              "O Percentual Pagamento não pode ser maior que 100%");
    // Leaves the query on the first row with this percentage, because the delete and the edit
    // below act on the current row. Exact comparison works as the shares are whole numbers.
    const auto vaiPara = [this](double percentual) {
        db::Query& q = agente->qryCriterio;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("PERCENTUAL_PAGAMENTO")).AsFloat() == percentual)
                return true;
        return false;
    };
    ASSERT_TRUE(vaiPara(20));
    ASSERT_TRUE(agente->ExcluiCriterio()) << Mensagens();
    ASSERT_TRUE(vaiPara(60));
    // Deleting the 20 brought company 1 back to 90; raising 60 to 70 makes 70 + 30 = 100.
    agente->qryCriterio.Edit();
    agente->qryCriterio.FieldByName(QStringLiteral("PERCENTUAL_PAGAMENTO")).SetValue(Variant(70));
    ASSERT_TRUE(agente->GravaCriterio());
    // The streamed text is evaluated only when the check fails, so the optional is not
    // dereferenced while it is empty.
    EXPECT_FALSE(agente->VerificaFechamento()) << agente->VerificaFechamento()->mensagem.toStdString();
    ASSERT_TRUE(entidade->Confirma());
    // Three rows remain: 70 and 30 for company 1 and 100 for company 2, 200 in all.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(PERCENTUAL_PAGAMENTO) FROM "
                                   "TORKA_FIN.CRITERIO_PAGAMENTO_COMISSAO WHERE CODIGO_REPRESENTANTE = 9000")),
              QStringLiteral("3 200"));
}

TEST_F(AgenteTest, FecharDepoisDeGravarAindaExigeSetorEAgrupamento)
{
    // Switches on both requirements for company 1, the sales region and the grouping, so that
    // closing has something to demand.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, REGIAO_VENDA_AGENTE, AGRUPAMENTO_AGENTE) "
                                   "VALUES (1, 1, 1)"));
    Abre();
    EXPECT_FALSE(agente->VerificaFechamento()) << "nothing changed";
    agente->Edita();
    ASSERT_TRUE(agente->GravaRepresentante());
    // The save has already gone through, so these demands belong to closing and do not stop the
    // record from being written.
    EXPECT_EQ(agente->VerificaFechamento().value_or(Recusa{}).mensagem.toStdString(),
              "É necessário o Agente possuir um Setor/Região de Venda!!!");
    // Setting this flag satisfies the region check, which lets the next one, the grouping, come
    // up.
    agente->excluiuRegiao = true;
    EXPECT_EQ(agente->VerificaFechamento().value_or(Recusa{}).mensagem.toStdString(),
              "É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!");
    // Grouping 0 is a real choice and not an absent one, so it meets the requirement.
    ASSERT_TRUE(agente->GravaAgrupamento(0));
    EXPECT_FALSE(agente->VerificaFechamento());
    // An agent with a counted region of a sector passes without the flag.
    Abre(740);
    agente->Edita();
    ASSERT_TRUE(agente->GravaRepresentante());
    // With the grouping recorded, the region is the one requirement left for the check below to
    // decide.
    ASSERT_TRUE(agente->GravaAgrupamento(1));
    EXPECT_FALSE(agente->VerificaFechamento());
}

// Carries the path of the parent's database file and doubles as the switch: in an ordinary run it
// is unset and the child test skips itself.
const char* const kVariavelFilho = "TORKA_AGENTE_FILHO";

// The child process: saves a new agent and stops before the entity editor commits, until it
// is killed.
TEST(AgenteFilho, GravaAteSerInterrompido)
{
    const QByteArray arquivo = qgetenv(kVariavelFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de interrupção";
    const auto database = ConectaFilho(arquivo);
    CadastroEntidade e;
    e.Prepara(700, false);
    // The agent editor is built on the entity editor, so its saves wait for a Confirma that this
    // process does not reach.
    CadastroRepresentante a(e);
    a.Abre();
    a.Edita();
    ASSERT_TRUE(a.GravaRepresentante());
    ASSERT_TRUE(a.GravaAgrupamento(1));
    // Printed after both saves, so the parent kills the process while they are pending. If an
    // ASSERT above fails, the marker does not appear and the parent's wait reports it. The flush
    // pushes the text out before the endless loop.
    std::fprintf(stderr, "AGENTE PARADO\n");
    std::fflush(stderr);
    for (;;)
        QThread::msleep(50);
}

TEST_F(AgenteTest, MortoAntesDaConfirmacaoUmSegundoProcessoNadaVe)
{
    QProcess filho;
    test::startTestChild(filho, QStringLiteral("AgenteFilho.*"), {{QString::fromLatin1(kVariavelFilho), arquivo}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(filho, "AGENTE PARADO", saida)) << saida.toStdString();
    // Kill gives the child no chance to run destructors or roll back by itself; the pending rows
    // must vanish without its help.
    filho.kill();
    filho.waitForFinished();
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.AGRUPAMENTO_AGENTE")), QStringLiteral("0"));
    // The same entity can then be saved normally, so the dead process left neither a row nor a
    // lock in the way.
    Abre();
    agente->Edita();
    ASSERT_TRUE(agente->GravaRepresentante());
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
}

} // namespace
} // namespace torka::registry::testing
