// The entity's bank accounts and PIX keys: a supplier given two accounts and a key of each type
// is read whole by a second process after the entity editor commits, each key stored as the
// payment files send it; each refusal with its message; the beneficiary taken from another
// supplier's payment data; every account written, changed or removed leaves an audit row in the
// same transaction, and a discarded edit leaves neither.
#include "FornecedorFixture.h"

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"
#include "registry/entities/suppliers/ContasBancariasEntidade.h"

#include "platform/db/Field.h"

namespace torka::registry::testing {
namespace {

using Valores = std::vector<std::pair<const char*, const char*>>;

// Writes the listed columns into the row being edited, so Novo or Edit must come first. Values go
// in as text even for numeric columns such as TIPO_CONTA, and an empty string is written as null,
// not as empty text.
void Preenche(ContasBancariasEntidade& contas, const Valores& valores)
{
    for (const auto& [nome, valor] : valores)
        contas.Q_ContaCorrenteEntidade.FieldByName(QLatin1String(nome))
            .SetValue(*valor ? Variant(QString::fromUtf8(valor)) : Variant());
}

// Packs entity 77's accounts into one string: the row count, the key of the PIX row of type 02,
// and the type 2 account as bank/agency/account-digit. The aggregates return a row even from an
// empty table and NVL puts '-' for a missing part, so no accounts reads "0|-|-".
const QString kContas = QStringLiteral(
    "SELECT COUNT(*) || '|' || NVL(MAX(CASE WHEN TIPO_CONTA = 3 AND TIPO_CHAVE = '02' THEN CHAVE_PIX END), '-') || '|' || "
    "NVL(MAX(CASE WHEN TIPO_CONTA = 2 THEN CODIGO_BANCO || '/' || AGENCIA || '/' || CONTA || '-' || DIGITO_CONTA END), "
    "'-') FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 77");
// The filter on FORM keeps rows logged under other form names out of the count, so saving the
// supplier in the same transaction cannot disturb it.
const QString kAuditoria =
    QStringLiteral("SELECT COUNT(*) FROM TORKA.LOG_TORKA WHERE FORM = 'F_Entidade2_Fornecedor_ContasBancarias'");

TEST_F(FornecedorTest, DuasContasEUmaChaveDeCadaTipoLidasPorOutroProcessoAposOCommit)
{
    // Gives code 341 a name, which the NOME_BANCO check at the end of the test reads back.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU UNIBANCO')"));
    CadastroEntidade c;
    CadastroFornecedor f(c);
    AbreFornecedor(c, f);
    // The supplier and its accounts share the entity editor c, so both wait for the one Confirma
    // below.
    ASSERT_EQ(f.GravaFornecedor(), std::nullopt);
    ContasBancariasEntidade contas(c);
    contas.Abre();
    // Some rows carry data their type must not keep: the key "sobra" on a type 2 account and bank
    // 341 beside a phone key. The e-mail and the random key are typed with capitals to show that
    // the save lowers them, and the type 05 row has bank data in place of a key.
    const Valores linhas[] = {
        {{"TIPO_CONTA", "1"}, {"CODIGO_BANCO", "341"}, {"AGENCIA", "0123"}, {"CONTA", "45678"}, {"DIGITO_CONTA", "9"}},
        {{"TIPO_CONTA", "2"}, {"CODIGO_BANCO", "1"}, {"AGENCIA", "4321"}, {"CONTA", "98765"}, {"DIGITO_CONTA", "0"},
         {"CHAVE_PIX", "sobra"}},
        {{"TIPO_CONTA", "3"}, {"TIPO_CHAVE", "01"}, {"CHAVE_PIX", "+5511987654321"}, {"CODIGO_BANCO", "341"}},
        {{"TIPO_CONTA", "3"}, {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "Financeiro@Serrano.com.br"}},
        {{"TIPO_CONTA", "3"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "11444777000161"}},
        {{"TIPO_CONTA", "3"}, {"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "123E4567-E89B-12D3-A456-426614174000"}},
        {{"TIPO_CONTA", "3"}, {"TIPO_CHAVE", "05"}, {"CODIGO_BANCO", "341"}, {"AGENCIA", "0123"}, {"CONTA", "111"},
         {"DIGITO_CONTA", "2"}},
    };
    for (const Valores& linha : linhas) {
        contas.Novo(QStringLiteral("FRIGORIFICO SERRANO LTDA"));
        Preenche(contas, linha);
        const std::optional<Recusa> r = contas.Grava();
        // The message is streamed only when the assertion fails, so r is not dereferenced when
        // Grava accepted the row and it is empty.
        ASSERT_EQ(r, std::nullopt) << r->mensagem.toStdString();
    }
    // Grava has accepted all seven rows, yet the probe finds none until the entity editor commits.
    EXPECT_EQ(Probe(kContas), QStringLiteral("0|-|-"));
    ASSERT_TRUE(c.Confirma());
    // Seven rows, the e-mail key in lower case, and the type 2 account as bank 1, agency 4321,
    // account 98765, digit 0.
    EXPECT_EQ(Probe(kContas), QStringLiteral("7|financeiro@serrano.com.br|1/4321/98765-0"));
    // A PIX row keeps no bank data, an account row no key; the holder defaults to the name.
    EXPECT_EQ(Probe(QStringLiteral(
                  "SELECT SUM(CASE WHEN TIPO_CONTA = 3 AND TIPO_CHAVE <> '05' AND CODIGO_BANCO IS NOT NULL THEN 1 ELSE 0 "
                  "END) || '|' || SUM(CASE WHEN TIPO_CONTA <> 3 AND CHAVE_PIX IS NOT NULL THEN 1 ELSE 0 END) || '|' || "
                  "MIN(NOME) || '|' || MIN(ATIVA) || '|' || MIN(TIPO_PESSOA_FAVORECIDO) FROM "
                  "TORKA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 77")),
              QStringLiteral("0|0|FRIGORIFICO SERRANO LTDA|1|J"));
    // The random key was typed with capitals (123E4567-E89B...) and is stored in lower case.
    EXPECT_EQ(Probe(QStringLiteral("SELECT CHAVE_PIX FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE WHERE TIPO_CHAVE = '04'")),
              QStringLiteral("123e4567-e89b-12d3-a456-426614174000"));
    EXPECT_EQ(Probe(kAuditoria), QStringLiteral("7"));
    // The list: active first, then the newest; the bank's name beside its code.
    contas.Abre();
    // Every row is active, so the newest one leads: the type 05 row, which was the last one saved
    // and carries bank 341.
    EXPECT_EQ(contas.Q_ContaCorrenteEntidade.FieldByName(QStringLiteral("TIPO_CHAVE")).AsString(), QStringLiteral("05"));
    EXPECT_EQ(contas.Q_ContaCorrenteEntidade.FieldByName(QStringLiteral("NOME_BANCO")).AsString(), QStringLiteral("ITAU UNIBANCO"));
    EXPECT_EQ(contas.Q_ContaCorrenteEntidade.FieldByName(QStringLiteral("DESCRICAO_TIPO_CONTA")).AsString(), QStringLiteral("PIX"));
}

TEST_F(FornecedorTest, CadaRecusaDaContaComSuaMensagemEOCampo)
{
    // Entity 77 already has beneficiary 500 before the editor opens. The duplicate case below uses
    // another account number (2-4 against 1-1), so its refusal rests on the beneficiary alone.
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, "
        "CODIGO_BANCO, AGENCIA, CONTA, DIGITO_CONTA, ATIVA, TIPO_CONTA) VALUES (9000, 77, 500, 1, '1', '1', '1', 1, 1)"));
    // An empty campo means the refusal points at no field, as with the repeated beneficiary.
    struct Caso {
        Valores valores;
        const char* mensagem;
        const char* campo;
    };
    // Each case fills in what the earlier checks ask for and leaves one thing wrong, so the
    // message shows which check stopped it. The CPF/CNPJ key has 12 digits, which fits neither the
    // 11 of a CPF nor the 14 of a CNPJ.
    const Caso casos[] = {
        {{{"TIPO_CONTA", "3"}}, "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!", "TIPO_CHAVE"},
        {{{"TIPO_CONTA", "3"}, {"TIPO_CHAVE", "04"}}, "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!",
         "CHAVE_PIX"},
        {{{"TIPO_CONTA", "3"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "123456789012"}},
         "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!", "CHAVE_PIX"},
        {{{"TIPO_CONTA", "1"}}, "Atenção! É obrigatório informar o Banco! Por favor, verifique!", "CODIGO_BANCO"},
        {{{"TIPO_CONTA", "3"}, {"TIPO_CHAVE", "05"}, {"CODIGO_BANCO", "1"}},
         "Atenção! É obrigatório informar a Agência! Por favor, verifique!", "AGENCIA"},
        {{{"TIPO_CONTA", "2"}, {"CODIGO_BANCO", "1"}, {"AGENCIA", "1"}}, "Atenção! É obrigatório informar a Conta! Por favor, verifique!",
         "CONTA"},
        {{{"CODIGO_BANCO", "1"}, {"AGENCIA", "1"}, {"CONTA", "2"}, {"DIGITO_CONTA", "4"}, {"ID_ENTIDADE_FAVORECIDO", "500"}},
         "Atenção! Favorecido já cadastrado para essa Entidade.", ""},
        {{{"CODIGO_BANCO", "1"}, {"AGENCIA", "1"}, {"CONTA", "2"}, {"DIGITO_CONTA", "3"}, {"BENEFICIARIO_TERCEIRO", "1"}},
         "Atenção! É Necessário informar o Favorecido!", "CODIGO_FORNECEDOR"},
    };
    CadastroEntidade c;
    c.Prepara(77, false);
    ContasBancariasEntidade contas(c);
    contas.Abre();
    for (const Caso& caso : casos) {
        contas.Novo(QStringLiteral("X"));
        Preenche(contas, caso.valores);
        const std::optional<Recusa> r = contas.Grava();
        ASSERT_TRUE(r.has_value()) << caso.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(r->campo, QString::fromLatin1(caso.campo)) << caso.mensagem;
        // A refused row stays in insert state so the user can correct it. The Cancel drops it,
        // otherwise the next case would start on top of an unfinished row.
        EXPECT_EQ(contas.Q_ContaCorrenteEntidade.State(), db::DataSetState::Insert) << caso.mensagem;
        contas.Q_ContaCorrenteEntidade.Cancel();
    }
    // Two rows without a beneficiary do not collide.
    for (int i = 0; i < 2; ++i) {
        // Both rows also repeat the same bank, agency, account and digit, so equal account data is
        // no ground for refusal either.
        contas.Novo(QStringLiteral("X"));
        Preenche(contas, {{"CODIGO_BANCO", "1"}, {"AGENCIA", "1"}, {"CONTA", "2"}, {"DIGITO_CONTA", "3"}});
        EXPECT_EQ(contas.Grava(), std::nullopt);
    }
}

TEST_F(FornecedorTest, OFavorecidoVemDosDadosDePagamentoDeOutroFornecedorAtivo)
{
    // Supplier 600 is paid by an e-mail key but also has bank 1 on its record, which lets the last
    // probe show that the bank is not carried into the PIX account.
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ID_ENTIDADE, SITUACAO, "
        "FORMA_LANCAMENTO, TIPO_CHAVE, CHAVE_PIX, CODIGO_BANCO) VALUES (600, 'TRANSPORTES LIMA', '22.333.444/0001-05', 'J', "
        "600, 'A', 'P', '02', 'pix@lima.com.br', 1)"));
    // Supplier 500 exists but is switched off, so it must be refused as a beneficiary.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 500"));
    CadastroEntidade c;
    c.Prepara(77, false);
    ContasBancariasEntidade contas(c);
    contas.Abre();
    contas.Novo(QStringLiteral("X"));
    db::Query& q = contas.Q_ContaCorrenteEntidade;
    // Bank data is typed first so that the refusal below has something to clear.
    Preenche(contas, {{"CODIGO_BANCO", "1"}, {"AGENCIA", "9"}, {"CONTA", "9"}, {"DIGITO_CONTA", "9"}});
    const std::optional<Recusa> inativo = contas.DefineFavorecido(QStringLiteral("500"));
    ASSERT_TRUE(inativo.has_value());
    EXPECT_EQ(inativo->mensagem, QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"));
    // A refused beneficiary also empties the bank fields, so data typed for somebody else cannot
    // stay on the row.
    for (const char* limpo : {"ID_ENTIDADE_FAVORECIDO", "CODIGO_BANCO", "AGENCIA", "CONTA", "DIGITO_CONTA"})
        EXPECT_TRUE(q.FieldByName(QLatin1String(limpo)).IsNull()) << limpo;
    // The same row accepts a second choice after the refusal and takes the name, the key and
    // account type 3 from supplier 600.
    EXPECT_EQ(contas.DefineFavorecido(QStringLiteral("600")), std::nullopt);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID_ENTIDADE_FAVORECIDO")).AsInteger(), 600);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("TRANSPORTES LIMA"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO_CONTA")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CHAVE_PIX")).AsString(), QStringLiteral("pix@lima.com.br"));
    // With this flag set Grava demands a beneficiary; supplier 600 is now on the row, so the save
    // goes through.
    Preenche(contas, {{"BENEFICIARIO_TERCEIRO", "1"}});
    ASSERT_EQ(contas.Grava(), std::nullopt);
    ASSERT_TRUE(c.Confirma());
    // NVL turns a null bank into 0, so the final 0 says the row was stored without supplier 600's
    // bank 1.
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_ENTIDADE_FAVORECIDO || '|' || TIPO_CHAVE || '|' || NVL(CODIGO_BANCO, 0) FROM "
                                   "TORKA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 77")),
              QStringLiteral("600|02|0"));
}

TEST_F(FornecedorTest, TrocaEExclusaoDeContaAuditadasNaTransacaoEDescartadasJuntas)
{
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, "
        "CONTA, DIGITO_CONTA, ATIVA, TIPO_CONTA, NOME) VALUES (9000, 77, 1, '100', '5555', '1', 1, 1, 'SERRANO')"));
    // Reads the account number and the size of the whole audit log together, so a change without
    // its audit row, or an audit row without its change, shows in one comparison.
    const QString conta = QStringLiteral(
        "SELECT NVL(MAX(CONTA), '-') || '|' || (SELECT COUNT(*) FROM TORKA.LOG_TORKA) FROM "
        "TORKA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 77");
    {
        // The inner block ends the first editor before a second one opens the same entity.
        CadastroEntidade c;
        c.Prepara(77, false);
        ContasBancariasEntidade contas(c);
        contas.Abre();
        contas.Q_ContaCorrenteEntidade.Edit();
        Preenche(contas, {{"CONTA", "7777"}});
        ASSERT_EQ(contas.Grava(), std::nullopt);
        // Grava has already succeeded here, so the discard has to take back both the account
        // change and its audit row, giving "5555|0".
        c.Descarta();
    }
    EXPECT_EQ(Probe(conta), QStringLiteral("5555|0"));
    CadastroEntidade c;
    c.Prepara(77, false);
    ContasBancariasEntidade contas(c);
    contas.Abre();
    contas.Q_ContaCorrenteEntidade.Edit();
    Preenche(contas, {{"CONTA", "7777"}});
    ASSERT_EQ(contas.Grava(), std::nullopt);
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(conta), QStringLiteral("7777|1"));
    // The log holds a single row at this point, so the query needs no filter.
    const QString obs = Probe(QStringLiteral("SELECT USUARIO || ' ' || ACTION || ' ' || OBSERVACAO FROM TORKA.LOG_TORKA"));
    EXPECT_TRUE(obs.startsWith(QStringLiteral("JOAO Alteração de Conta Bancária Entidade 77: antes ("))) << obs.toStdString();
    // The note must carry the account before and after the change, 5555 and 7777.
    EXPECT_TRUE(obs.contains(QStringLiteral("conta=5555")) && obs.contains(QStringLiteral("conta=7777"))) << obs.toStdString();
    // The removal acts on the current row and needs no Grava, just the commit. The same editor
    // serves for this second transaction, and the log grows from one row to two.
    contas.Exclui();
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(conta), QStringLiteral("-|2"));
}

} // namespace
} // namespace torka::registry::testing
