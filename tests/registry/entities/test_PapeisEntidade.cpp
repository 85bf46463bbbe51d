// The role group of the entity editor: the roles the user may register are the ones offered
// (an inactive entity only those it holds); "&Detalhe" opens the chosen role's registered
// editor on the entity being edited, inside the editor's transaction, and commits when it
// returns; "&Excluir" removes the role after its question and commits nothing.
#include "EntidadeFixture.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

#include "platform/db/MemoryDataset.h"
#include "platform/db/Params.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"

#include <QRadioButton>

namespace torka::registry::testing {
namespace {

class PapeisEntidadeTest : public EntidadeTest {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        // JOAO registers advisors, carriers and clients; nothing else.
        for (const char* sql :
             {"INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'joao')",
              "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_CADASTRO) VALUES (1, 16, 1)",
              "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) VALUES (1, 14, 1)",
              "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_CADASTRO, PERMISSAO_FULL) "
              "VALUES (1, 11, 1, 0)",
              "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_CADASTRO, PERMISSAO_FULL) "
              "VALUES (1, 13, 0, 0)"})
            ExecutaComoDono(QString::fromLatin1(sql));
    }
    void TearDown() override
    {
        RegistraEditorPapel(Papel::Assessor, std::move(anterior_));
        EntidadeTest::TearDown();
    }
    // Installs the advisor's editor for the test.
    void RegistraAssessor(AbreEditorPapel abre) { anterior_ = RegistraEditorPapel(Papel::Assessor, std::move(abre)); }
    static QRadioButton* Escolha(const char* nome)
    {
        return F_Entidade2_Detalhe->findChild<QRadioButton*>(QLatin1String(nome));
    }

private:
    AbreEditorPapel anterior_;
};

const char* const kLigacaoAssessor =
    "SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND ID_TIPO_ENTIDADE = 16";

TEST_F(PapeisEntidadeTest, DetalheAbreOEditorDoPapelNaTransacaoDaEntidadeEConfirmaNaVolta)
{
    int aberturas = 0;
    RegistraAssessor([&](TF_Entidade2_Detalhe& entidade) {
        ++aberturas;
        EXPECT_EQ(&entidade, F_Entidade2_Detalhe);
        EXPECT_TRUE(entidade.cadastro.EmTransacao());
        EXPECT_EQ(entidade.cadastro.IdEntidade(), 500);
        // The entity's typed change was applied before the role editor opened.
        EXPECT_EQ(entidade.qryEntidade.FieldByName(QStringLiteral("FANTASIA")).AsString(), QStringLiteral("CORTE NOBRE"));
        entidade.cadastro.GravaRelacionamento(Papel::Assessor);
        EXPECT_EQ(Probe(QString::fromLatin1(kLigacaoAssessor)), QStringLiteral("0")) << "nothing committed yet";
    });
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    // Offered: the permitted roles only (the supplier's item grants neither right).
    for (const auto& [nome, oferecido] : {std::pair{"rbAssessorPecuario", true}, {"rbTransportadora", true},
                                          {"rbCliente", true}, {"rbFornecedor", false}, {"rbFuncionario", false}})
        EXPECT_EQ(Escolha(nome)->isEnabled(), oferecido) << nome;
    EXPECT_FALSE(F_Entidade2_Detalhe->bbEditTipoEntidade->isEnabled()) << "no role chosen";

    F_Entidade2_Detalhe->qryEntidade.Edit();
    F_Entidade2_Detalhe->qryEntidade.FieldByName(QStringLiteral("FANTASIA")).SetAsString(QStringLiteral("CORTE NOBRE"));
    Escolha("rbAssessorPecuario")->setChecked(true);
    EXPECT_TRUE(F_Entidade2_Detalhe->bbEditTipoEntidade->isEnabled());
    EXPECT_FALSE(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled()) << "a role the entity does not hold";
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbAssessorPecuario"))->isChecked());
    EXPECT_EQ(Probe(QString::fromLatin1(kLigacaoAssessor) + QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_VEN.ENTIDADE "
                                                                           "WHERE ID_ENTIDADE = 500 AND FANTASIA = 'CORTE NOBRE')")),
              QStringLiteral("1"))
        << "the role and the entity committed together when the editor returned";

    // Removed after its question, inside the transaction: the editor's next commit decides.
    EXPECT_TRUE(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled());
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir os dados de assessor pecuário?"), ui::mrNo);
    F_Entidade2_Detalhe->bbDelTipoEntidade->Click();
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir os dados de assessor pecuário?"), ui::mrYes);
    F_Entidade2_Detalhe->bbDelTipoEntidade->Click();
    EXPECT_FALSE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbAssessorPecuario"))->isChecked());
    EXPECT_EQ(Probe(QString::fromLatin1(kLigacaoAssessor)), QStringLiteral("1"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QString::fromLatin1(kLigacaoAssessor)), QStringLiteral("1")) << "left without OK: the removal undone";
}

TEST_F(PapeisEntidadeTest, InativaOfereceSoOsPapeisQueTemEClienteDeOutraOrigemFica)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 500"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    EXPECT_TRUE(Escolha("rbCliente")->isEnabled()) << "held and permitted";
    EXPECT_FALSE(Escolha("rbTransportadora")->isEnabled()) << "permitted but not held";
    EXPECT_FALSE(Escolha("rbFornecedor")->isEnabled()) << "held but not permitted";
    Escolha("rbCliente")->setChecked(true);
    EXPECT_FALSE(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled()) << "an inactive entity keeps its roles";
    ui::FreeAndNil(F_Entidade2_Detalhe);

    // Active again: a client that came from elsewhere (no origin "C") still cannot be removed;
    // one registered here can.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 500"));
    for (const auto& [origem, removivel] : {std::pair{"'E'", false}, {"'C'", true}}) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET ORIGEM = %1 WHERE ID_ENTIDADE = 500").arg(QLatin1String(origem)));
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        Escolha("rbCliente")->setChecked(true);
        EXPECT_EQ(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled(), removivel) << origem;
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
}

TEST_F(PapeisEntidadeTest, PapelSemEditorRegistradoNaoAbreNada)
{
    RegistraAssessor({});
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    Escolha("rbAssessorPecuario")->setChecked(true);
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_FALSE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbAssessorPecuario"))->isChecked());
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// An employee is not made of an active outside worker (nor the other way round); the document
// of an altered entity is typed only by a user whose set-up of every role it holds allows it.
TEST_F(PapeisEntidadeTest, FuncionarioETerceiroSeExcluemEODocumentoSegueODireitoDoUsuario)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) "
                                   "VALUES (1, 17, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO, SITUACAO) VALUES "
                                   "(77, 'ACOUGUE BOM CORTE LTDA', 500, 'TR', 'A')"));
    int aberturas = 0;
    AbreEditorPapel anterior = RegistraEditorPapel(Papel::Funcionario, [&](TF_Entidade2_Detalhe&) { ++aberturas; });
    for (const auto& [situacao, abre] : {std::pair{"A", false}, {"D", true}}) {
        SCOPED_TRACE(situacao);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET SITUACAO = '%1'").arg(QLatin1String(situacao)));
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        Escolha("rbFuncionario")->setChecked(true);
        if (!abre)
            dialogs.ExpectMessage(QStringLiteral("A Entidade 500 já está cadastrada como \"Terceiro\"!"));
        F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
        EXPECT_EQ(aberturas, abre ? 1 : 0);
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
    RegistraEditorPapel(Papel::Funcionario, std::move(anterior));

    // 500 is a client (11), a supplier (13) and an outside worker (20, no item: not counted).
    for (const auto& [cliente, fornecedor, altera] : {std::tuple{"NULL", "NULL", false}, {"1", "1", true}, {"1", "0", false}}) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ITEM_SETUP_ENTIDADE SET ALTERA_CPF_CNPJ = %1 WHERE ID_TIPO_ENTIDADE = 11")
                            .arg(QLatin1String(cliente)));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ITEM_SETUP_ENTIDADE SET ALTERA_CPF_CNPJ = %1 WHERE ID_TIPO_ENTIDADE = 13")
                            .arg(QLatin1String(fornecedor)));
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        EXPECT_EQ(F_Entidade2_Detalhe->dbeCPF_CNPJ->isEnabled(), altera) << cliente << fornecedor;
        EXPECT_EQ(F_Entidade2_Detalhe->dbeCPF_CNPJ->isReadOnly(), !altera);
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
}

// The vehicle register's road: the driver found by his employee code and edited with only the
// outside-worker role offered, a driver not found refused, a new one created; the caller's
// field ends with the driver's code.
TEST_F(PapeisEntidadeTest, CadastroDeVeiculoEditaOuCriaOMotoristaSoComoTerceiro)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) "
                                   "VALUES (1, 20, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO) VALUES (77, "
                                   "'ACOUGUE BOM CORTE LTDA', 500, 'TR')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, "
                                   "ID_TIPO_ENTIDADE) VALUES (902, 500, 20)"));
    db::MemoryDataset veiculo;
    veiculo.AddField(QStringLiteral("CODIGO_FUNCIONARIO"), db::FieldType::Integer);
    veiculo.Open();
    veiculo.Append();
    auto* lista = ui::NewForm<TF_Entidade2>();
    F_Entidade2 = lista;
    lista->FormShow(lista);

    veiculo.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetValue(Variant(78));
    dialogs.ExpectMessage(QStringLiteral("Motorista não Encontrado no Cadastro de Entidades!"));
    lista->entidadeTerceiroPeloCadastroVeiculo(QStringLiteral("UPDATE"), veiculo);
    EXPECT_EQ(veiculo.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger(), 78) << "left as it was";

    veiculo.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetValue(Variant(77));
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form&) {
        EXPECT_EQ(F_Entidade2_Detalhe->cadastro.IdEntidade(), 500);
        for (const char* nome : {"rbCliente", "rbAssessorPecuario", "rbTransportadora"})
            EXPECT_FALSE(Escolha(nome)->isEnabled()) << nome;
        EXPECT_TRUE(Escolha("rbTerceiro")->isEnabled());
        EXPECT_TRUE(Escolha("rbTerceiro")->isChecked());
        EXPECT_FALSE(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled()) << "nothing removed from here";
        EXPECT_FALSE(F_Entidade2_Detalhe->B_Novo->isEnabled());
        EXPECT_EQ(F_Entidade2_Detalhe->cadastro.IdTipo(Papel::Cliente), 0);
        F_Entidade2_Detalhe->B_Sair->Click();
    });
    lista->entidadeTerceiroPeloCadastroVeiculo(QStringLiteral("UPDATE"), veiculo);
    EXPECT_EQ(veiculo.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger(), 77);

    // A new driver: the outside-worker editor writes his row; the editor closed with OK.
    AbreEditorPapel anterior = RegistraEditorPapel(Papel::Terceiro, [&](TF_Entidade2_Detalhe& entidade) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO) VALUES "
                                       "(88, 'MOTORISTA NOVO', :ID, 'TR')"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(entidade.cadastro.IdEntidade());
        q.ExecSQL();
        entidade.cadastro.GravaRelacionamento(Papel::Terceiro);
    });
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form&) {
        auto& q = F_Entidade2_Detalhe->qryEntidade;
        for (const auto& [coluna, valor] : {std::pair{"NOME", "MOTORISTA NOVO"}, {"CPF_CNPJ", "529.982.247-25"},
                                            {"CEP", "01310-100"}, {"ENDERECO", "AV PAULISTA"}, {"NUMERO", "10"},
                                            {"BAIRRO", "BELA VISTA"}, {"CIDADE", "SAO PAULO"}, {"UF", "SP"},
                                            {"NUMERO_RG", "123456"}})
            q.FieldByName(QLatin1String(coluna)).SetAsString(QString::fromLatin1(valor));
        F_Entidade2_Detalhe->dbrgFormaJuridica->ClickItem(1);
        F_Entidade2_Detalhe->qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).SetAsString(QStringLiteral("529.982.247-25"));
        F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
        EXPECT_TRUE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbTerceiro"))->isChecked());
        F_Entidade2_Detalhe->B_Grava->Click();
    });
    lista->entidadeTerceiroPeloCadastroVeiculo(QStringLiteral("INSERT"), veiculo);
    RegistraEditorPapel(Papel::Terceiro, std::move(anterior));
    EXPECT_EQ(veiculo.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger(), 88);
    EXPECT_EQ(Probe(QStringLiteral("SELECT E.NOME || '|' || E.TIPO_ENTIDADE FROM TORKA_VEN.ENTIDADE E JOIN TORKA_RH.FUNCIONARIO F "
                                   "ON F.ID_ENTIDADE = E.ID_ENTIDADE WHERE F.CODIGO_FUNCIONARIO = 88")),
              QStringLiteral("MOTORISTA NOVO|F"));
    F_Entidade2 = nullptr;
    delete lista;
}

// Removing the rancher, the livestock advisor and the cooperative member through "&Excluir"
// leaves no row of the role (the rancher's documents included) and no link; a second process
// reads the file after the editor closed.
TEST_F(PapeisEntidadeTest, PecuaristaAssessorECooperadoExcluidosNaoDeixamLinha)
{
    for (const char* sql :
         {"INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) VALUES (1, 15, 1)",
          "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) VALUES (1, 19, 1)",
          "UPDATE TORKA_VEN.ENTIDADE SET REGIME_ESPECIAL = 1 WHERE ID_ENTIDADE = 500",
          "INSERT INTO TORKA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (70, 500)",
          "INSERT INTO TORKA_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA) VALUES (71, 70)",
          "INSERT INTO TORKA_PEC.ASSESSOR_PECUARIO (ID_ASSESSOR_PECUARIO, ID_ENTIDADE) VALUES (72, 500)",
          "INSERT INTO TORKA_COOP.COOPERADO (ID_COOPERADO, ID_ENTIDADE) VALUES (73, 500)",
          "INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (915, 500, 15)",
          "INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (916, 500, 16)",
          "INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (919, 500, 19)"})
        ExecutaComoDono(QString::fromLatin1(sql));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    for (const auto& [escolha, pergunta] : {std::pair{"rbPecuarista", "Deseja excluir os dados de pecuarista?"},
                                            {"rbAssessorPecuario", "Deseja excluir os dados de assessor pecuário?"},
                                            {"rbCooperado", "Deseja excluir os dados do Cooperado?"}}) {
        SCOPED_TRACE(escolha);
        Escolha(escolha)->setChecked(true);
        ASSERT_TRUE(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled());
        dialogs.ExpectMessage(QString::fromUtf8(pergunta), ui::mrYes);
        F_Entidade2_Detalhe->bbDelTipoEntidade->Click();
    }
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        static_cast<TF_Entidade2_Detalhe&>(f).B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrYes);
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QStringLiteral(
                  "SELECT (SELECT COUNT(*) FROM TORKA_PEC.PECUARISTA WHERE ID_ENTIDADE = 500) || ' ' || (SELECT COUNT(*) FROM "
                  "TORKA_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA = 70) || ' ' || (SELECT COUNT(*) FROM "
                  "TORKA_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = 500) || ' ' || (SELECT COUNT(*) FROM TORKA_COOP.COOPERADO WHERE "
                  "ID_ENTIDADE = 500) || ' ' || (SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND "
                  "ID_TIPO_ENTIDADE IN (15, 16, 19)) || ' ' || (SELECT REGIME_ESPECIAL FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = "
                  "500) FROM DUAL")),
              QStringLiteral("0 0 0 0 0 0"));
}

// An entity that already is a client or a supplier needs its state registration before any
// role editor opens, the advisor's too.
TEST_F(PapeisEntidadeTest, ClienteSemInscricaoNaoAbreOutroPapel)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET RG_INSCRICAO = NULL WHERE ID_ENTIDADE = 500"));
    int aberturas = 0;
    RegistraAssessor([&](TF_Entidade2_Detalhe&) { ++aberturas; });
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    Escolha("rbAssessorPecuario")->setChecked(true);
    dialogs.ExpectMessage(QStringLiteral("Inscrição Estadual não informado!"));
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_EQ(aberturas, 0);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

} // namespace
} // namespace torka::registry::testing
