// The worker editor's field rules: a numeric reference unique only when given; the ledger account typed by number and stored by key (in the
// company or its head office, active, last level; an unknown number refused), an unknown
// insurer refused, the payroll codes stored as ids and read back as codes and descriptions, the
// company's FPAS and next registration number on leaving the company, the rights that follow
// another's box, the photo and signature written to the stored row, and the digital files kept
// per entity and opened under a safe name.
#include "FuncionarioFixture.h"

#include "registry/entities/workers/ArquivosFuncionario.h"
#include "registry/entities/workers/DireitosFuncionario.h"
#include "registry/entities/livestock/ArquivoPrivado.h"
#include "registry/entities/workers/PesquisasFuncionario.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace torka::registry::testing {
namespace {

class CamposFuncionarioTest : public FuncionarioTest {
public:
    void SetUp() override
    {
        FuncionarioTest::SetUp();
        // Company 1 is a branch of head office 9; company 7 is unrelated. Account 3100 has 3101
        // below it; 3102 is switched off.
        for (const char* sql : {
                 "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9, 'MATRIZ DEMO SA')",
                 "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'OUTRA LTDA')",
                 "INSERT INTO TORKA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (9, 1)",
                 "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (10, 1, "
                 "3100, 'SALARIOS')",
                 "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                 "CODIGO_CONTA_CONTABIL_PAI) VALUES (11, 1, 3101, 'SALARIOS PRODUCAO', 10)",
                 "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) VALUES "
                 "(12, 1, 3102, 'ANTIGA', 0)",
                 "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (20, 9, "
                 "4101, 'SALARIOS MATRIZ')",
                 "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (30, 7, "
                 "5101, 'DE OUTRA')",
                 "INSERT INTO TORKA_FIS.SEGURADORA (ID_SEGURADORA, NOME) VALUES (4, 'SEGURA VIDA')",
                 "INSERT INTO TORKA_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO) VALUES (41, '507', 'INDUSTRIA')",
                 "INSERT INTO TORKA_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO) VALUES (42, '515', 'COMERCIO')",
                 "INSERT INTO TORKA_RH.PARAMETRO_FOLHA (CODIGO_EMPRESA, ID_FPAS, PERMITE_PERSONALIZAR_FPAS) VALUES (1, 41, 0)",
                 "INSERT INTO TORKA_RH.GRAU_INSTRUCAO (ID_GRAU_INSTRUCAO, CODIGO_GRAU_INSTRUCAO, DESCRICAO) VALUES (61, 7, "
                 "'MEDIO COMPLETO')",
                 "INSERT INTO TORKA_RH.CARGO (ID_CARGO, DESCRICAO, NUMERO_CBO) VALUES (71, 'DESOSSADOR', '848520')",
                 "INSERT INTO TORKA_RH.CAGED (ID_CAGED, CODIGO, DESCRICAO) VALUES (81, '10', 'PRIMEIRO EMPREGO')",
             })
            ExecutaComoDono(QString::fromUtf8(sql));
    }
};

TEST_F(CamposFuncionarioTest, AContaContabilPeloNumeroNaEmpresaOuNaMatriz)
{
    struct Caso {
        const char* numero;
        const char* recusa;
        const char* chave;
    };
    const Caso casos[] = {
        {"3101", "", "11"},
        {"4101", "", "20"},
        {"", "", "<nulo>"},
        {"3102", "A conta contábil não está ativa !", nullptr},
        {"3100", "A conta contábil não é do último nível !", nullptr},
        {"5101", "A conta contábil 5101 não está cadastrada na empresa nem na sua matriz!", nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO"));
        const QString numero = QString::fromUtf8(caso.numero);
        EXPECT_EQ(NovoFuncionario([&](CadastroFuncionario& f) {
                      Campo(f, "NUMERO_CONTA", numero.isEmpty() ? Variant() : Variant(numero));
                  }),
                  QString::fromUtf8(caso.recusa));
        if (caso.chave)
            EXPECT_EQ(Probe(QStringLiteral("SELECT NVL(TO_CHAR(CONTA_CONTABIL), '<nulo>') FROM TORKA_RH.FUNCIONARIO")),
                      QLatin1String(caso.chave));
        else
            EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_RH.FUNCIONARIO")), QStringLiteral("0"));
    }
}

TEST_F(CamposFuncionarioTest, UmaSeguradoraDesconhecidaEhRecusada)
{
    EXPECT_EQ(NovoFuncionario([](CadastroFuncionario& f) { Campo(f, "ID_SEGURADORA", Variant(5)); }),
              QStringLiteral("ATENÇÃO! Seguradora não localizada. Por favor verifique."));
    EXPECT_EQ(NovoFuncionario([](CadastroFuncionario& f) { Campo(f, "ID_SEGURADORA", Variant(4)); }), QString());
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_SEGURADORA FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")), QStringLiteral("4"));
}

// Workers of two entities may both be without a numeric reference; a reference in use by
// another entity's worker is refused.
TEST_F(CamposFuncionarioTest, ReferenciaNumericaRepetidaSoQuandoHaUma)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, NOME) "
                                   "VALUES (700, 700, 'PR', 1, 'JOSE')"));
    EXPECT_EQ(NovoFuncionario([](CadastroFuncionario& f) { Campo(f, "REFERENCIA_NUMERICA", Variant(0)); }), QString());
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET REFERENCIA_NUMERICA = 42 WHERE CODIGO_FUNCIONARIO = 700"));
    EXPECT_EQ(NovoFuncionario([](CadastroFuncionario& f) { Campo(f, "REFERENCIA_NUMERICA", Variant(42)); }),
              QStringLiteral("A Referência Numérica 42 ,  já está cadastrada para o funcionário: 700 - JOSE!"));
}

// The codes typed are stored as the rows' ids (an unknown one as none), and a second opening
// reads the codes and descriptions back.
TEST_F(CamposFuncionarioTest, CodigosDaFolhaGravadosComoIdsELidosDeVolta)
{
    ASSERT_EQ(NovoFuncionario([](CadastroFuncionario& f) {
                  Campo(f, "CODIGO_FPAS", Variant(QStringLiteral("515")));
                  Campo(f, "CODIGO_GRAU_INSTRUCAO", Variant(99));
                  Campo(f, "ID_CARGO", Variant(71));
                  Campo(f, "NUMERO_CONTA", Variant(3101));
              }),
              QString());
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_FPAS || '|' || NVL(TO_CHAR(ID_GRAU_INSTRUCAO), '<nulo>') FROM TORKA_RH.FUNCIONARIO "
                                   "WHERE ID_ENTIDADE = 500")),
              QStringLiteral("42|<nulo>"));

    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c);
    f.AbreQuery();
    const auto valor = [&](const char* coluna) { return f.qryFuncionario.FieldByName(QLatin1String(coluna)).AsString(); };
    EXPECT_EQ(valor("CODIGO_FPAS"), QStringLiteral("515"));
    EXPECT_EQ(valor("DESCRICAO_FPAS"), QStringLiteral("COMERCIO"));
    EXPECT_EQ(valor("DESCRICAO_CARGO"), QStringLiteral("DESOSSADOR"));
    EXPECT_EQ(valor("NUMERO_CBO"), QStringLiteral("848520"));
    EXPECT_EQ(valor("NUMERO_CONTA"), QStringLiteral("3101"));
    EXPECT_EQ(valor("DESCRICAO_CONTA"), QStringLiteral("SALARIOS PRODUCAO"));

    // A code chosen in the search of a field kept by id becomes the id of that code's row.
    f.qryFuncionario.Edit();
    Campo(f, "ID_CAGED_ADMISSAO", Variant(QStringLiteral("10")));
    ASSERT_EQ(f.qryFuncionario.State(), db::DataSetState::Edit);
    PreencheDescricao(f.qryFuncionario, *ConsultaDoCampo(QStringLiteral("ID_CAGED_ADMISSAO")));
    EXPECT_EQ(valor("ID_CAGED_ADMISSAO"), QStringLiteral("81"));
    EXPECT_EQ(valor("DESCRICAO_CAGEDA"), QStringLiteral("PRIMEIRO EMPREGO"));
}

TEST_F(CamposFuncionarioTest, AEmpresaTrazOFpasEONumeroDeRegistroDaEmpresa)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_FOLHA_PAGAMENTO = 1, CODIGO_RE_FUNCIONARIO = 'R'"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, "
                                   "CODIGO_RE) VALUES (900, 900, 'PR', 1, 17)"));
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c);
    f.Novo();
    Campo(f, "CODIGO_EMPRESA", Variant(1));
    f.SaiEmpresa();
    const auto valor = [&](const char* coluna) { return f.qryFuncionario.FieldByName(QLatin1String(coluna)).AsString(); };
    EXPECT_EQ(valor("RAZAO_SOCIAL_EMPRESA"), QStringLiteral("FRIGORIFICO DEMO LTDA"));
    EXPECT_EQ(valor("CODIGO_FPAS") + u'|' + valor("DESCRICAO_FPAS"), QStringLiteral("507|INDUSTRIA"));
    EXPECT_EQ(valor("CODIGO_RE"), QStringLiteral("18"));
    // A company without payroll parameters leaves the FPAS empty.
    Campo(f, "CODIGO_EMPRESA", Variant(7));
    f.SaiEmpresa();
    EXPECT_EQ(valor("CODIGO_FPAS"), QString());
    EXPECT_EQ(valor("CODIGO_RE"), QStringLiteral("1"));
}

TEST_F(CamposFuncionarioTest, DireitosQueSeguemAOutro)
{
    struct Caso {
        const char* mestre;
        bool marcado;
        const char* dependente;
        Variant antes;
        const char* depois;
    };
    const Caso casos[] = {
        {"APROVACAO_PAGAMENTO", true, "APROVACAO_MODO", Variant(QStringLiteral("N")), "V"},
        {"APROVACAO_PAGAMENTO", true, "APROVACAO_MODO", Variant(QStringLiteral("A")), "A"},
        {"LIBERAR_BLOQUEIOS", true, "LIBERACAO_MODO", Variant(QStringLiteral("N")), "C"},
        {"PERMITE_VISUALIZAR_COMISSAO", false, "MODO_ALTERACAO_COMISSAO", Variant(0), "2"},
        {"PERMITE_LIBERAR_PRECO_VENDA", false, "PERMITE_PREC_FORA_FX_LIBERACAO", Variant(1), "0"},
        {"PERMITE_LIBERAR_PRECO_VENDA", true, "PERMITE_PREC_FORA_FX_LIBERACAO", Variant(1), "1"},
        {"PESO_MANUAL", true, "OBRIGA_NUMERO_CAIXA_RECEPCAO", Variant(1), "0"},
        {"AJUSTAR_LIMITE_CLIENTE", false, "PERM_AJUSTAR_LIMITE_CONGELADO", Variant(1), "0"},
    };
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c);
    f.Novo();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.mestre) + (caso.marcado ? " ticked" : " unticked"));
        Campo(f, caso.dependente, caso.antes);
        AoMarcarDireito(f.qryFuncionario, QLatin1String(caso.mestre), caso.marcado);
        EXPECT_EQ(f.qryFuncionario.FieldByName(QLatin1String(caso.dependente)).AsString(), QLatin1String(caso.depois));
    }
}

TEST_F(CamposFuncionarioTest, FotoEAssinaturaGravadasNaLinhaELidasPorOutroProcesso)
{
    QTemporaryDir pasta;
    const auto imagem = [&](const QString& nome, const char* formato) {
        QImage i(4, 3, QImage::Format_RGB32);
        i.fill(Qt::red);
        const QString caminho = pasta.filePath(nome);
        EXPECT_TRUE(i.save(caminho, formato));
        return caminho;
    };
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c);
    f.Novo();
    Campo(f, "CODIGO_EMPRESA", Variant(1));

    const auto longa = f.GravaFoto(imagem(QStringLiteral("uma_foto_de_nome_longo_demais_1.jpg"), "JPG"));
    ASSERT_TRUE(longa);
    EXPECT_EQ(longa->mensagem, QStringLiteral("O nome do arquivo não pode ter mais que trinta caracteres!"));
    const auto jpg = f.GravaAssinatura(imagem(QStringLiteral("assinatura.jpg"), "JPG"));
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->mensagem, QStringLiteral(" Arquivo Bitmap(bmp) inválido! "));

    // The pending row is saved first; the pictures go to the stored row.
    EXPECT_FALSE(f.GravaFoto(imagem(QStringLiteral("rosto.jpg"), "JPG")));
    EXPECT_FALSE(f.GravaAssinatura(imagem(QStringLiteral("assinatura.BMP"), "BMP")));
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME_ARQUIVO_FOTO || '|' || NVL(LENGTH(FOTO), 0) || '|' || NVL(LENGTH(ASSINATURA), 0) "
                                   "FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500"))
                  .section(u'|', 0, 0),
              QStringLiteral("rosto.jpg"));
    EXPECT_NE(Probe(QStringLiteral("SELECT NVL(LENGTH(ASSINATURA), 0) FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("0"));
    const auto [bytes, nome] = f.Foto();
    EXPECT_EQ(nome, QStringLiteral("rosto.jpg"));
    EXPECT_FALSE(QImage::fromData(bytes).isNull());
}

TEST(TamanhoArquivoFuncionario, KbAbaixoDeUmMegaSenaoMb)
{
    EXPECT_EQ(ArquivosFuncionario::Tamanho(1024), QStringLiteral("1,00 KB"));
    EXPECT_EQ(ArquivosFuncionario::Tamanho(1048575), QStringLiteral("1.024,00 KB"));
    EXPECT_EQ(ArquivosFuncionario::Tamanho(1048576), QStringLiteral("1,00 MB"));
    EXPECT_EQ(ArquivosFuncionario::Tamanho(1536000), QStringLiteral("1,46 MB"));
}

TEST_F(CamposFuncionarioTest, ArquivosDigitaisDaEntidadeAbertosComNomeSeguro)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("contrato.pdf"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
    }
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c);
    f.Novo();
    ArquivosFuncionario arquivos(f);
    const auto semEmpresa = arquivos.Adiciona(caminho);
    ASSERT_TRUE(semEmpresa);
    EXPECT_EQ(semEmpresa->mensagem, QStringLiteral("A Empresa deve ser selecionada"));
    Campo(f, "CODIGO_EMPRESA", Variant(1));
    EXPECT_FALSE(arquivos.Adiciona(caminho)) << "the pending worker is saved first";
    ASSERT_TRUE(c.Confirma());
    ASSERT_EQ(arquivos.qryArquivos.RecordCount(), 1);
    EXPECT_EQ(arquivos.qryArquivos.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("contrato.pdf"));
    EXPECT_EQ(arquivos.qryArquivos.FieldByName(QStringLiteral("BYTES")).DisplayText(), QStringLiteral("2,00 KB"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_RH.FUNCIONARIO_ARQUIVO A JOIN TORKA_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = "
                                   "A.ID_FUNCIONARIO WHERE E.ID_ENTIDADE = 500")),
                  QStringLiteral("1"));

    // A stored name that reaches out of the folder is written inside the private folder.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO_ARQUIVO SET DESCRICAO = '../../fora.pdf'"));
    const QString aberto = arquivos.GravaParaAbrir();
    EXPECT_TRUE(aberto.startsWith(PastaPrivada())) << aberto.toStdString();
    EXPECT_EQ(QFileInfo(aberto).fileName(), QStringLiteral("fora.pdf"));
    EXPECT_EQ(QFileInfo(aberto).size(), 2048);

    arquivos.Exclui(arquivos.qryArquivos.FieldByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO")).AsInteger());
    EXPECT_EQ(arquivos.qryArquivos.RecordCount(), 0);
}

} // namespace
} // namespace torka::registry::testing
