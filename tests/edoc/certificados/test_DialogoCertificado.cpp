// The print-parameter dialog of the sanitary certificate and transit guide over the fixture's
// database: its defaults, its refusals, the routine the configuration names called with the job
// open, and the note's lines as the routines read them.
#include "../EdocFixture.h"

#include "edoc/frame/certificados/RotinasCertificado.h"
#include "edoc/frame/certificados/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/text_printer/TextPrinters.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"

using namespace torka;
using namespace torka::edoc::certificados;

namespace {

// Hands the dialog's job to a page buffer the test keeps after the dialog drops its printer.
class Encaminha : public text_printer::TextPrinter {
public:
    explicit Encaminha(text_printer::MemoryTextPrinter& destino) : d_(destino) {}
    void Open(int lines, int columns) override { d_.Open(lines, columns); }
    void SetLinesPerInch(int lpi) override { d_.SetLinesPerInch(lpi); }
    void Print(int line, int column, const QString& text, const text_printer::TextStyle& style) override
    {
        d_.Print(line, column, text, style);
    }
    void NewPage() override { d_.NewPage(); }
    void Close() override
    {
        ++fechados;
        d_.Close();
    }
    int Lines() const override { return d_.Lines(); }
    int Columns() const override { return d_.Columns(); }
    int PageNumber() const override { return d_.PageNumber(); }
    static inline int fechados = 0;

private:
    text_printer::MemoryTextPrinter& d_;
};

class DialogoCertificado : public edoc::testing::EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        ExecutaComoDono({
            "UPDATE TORKA_FIS.EMPRESA SET SIF = '4321', ENDERECO = 'RUA DA PLANTA, 1', ESTABELECIMENTO_ORIGEM = 'PLANTA 1', "
            "NOME_FANTASIA = 'DEMO' WHERE CODIGO_EMPRESA = 1",
            "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO) VALUES (801, 'CLIENTE ALFA', "
            "'Santos', 'SP', 'CAIS 9')",
            "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE, "
            "DATA_EMISSAO) VALUES (91501, 1, 1501, 'I', 801, DATE '2026-03-02')",
            "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE) "
            "VALUES (91502, 1, 1502, 'C', 801)",
            "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_CERTIFICADO, "
            "ESPECIE_VOLUME, COMESTIVEL) VALUES (71, '1001', 'CARNE BOVINA', 'CARNE BOVINA RESFRIADA', 'CAIXAS', 1)",
            "INSERT INTO TORKA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            "DESCRICAO, UNIDADE, QUANTIDADE, PESO_LIQUIDO) VALUES (1, 91501, 71, 'CARNE', 'KG', 10, 250.5)",
            "INSERT INTO TORKA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            "DESCRICAO, UNIDADE, QUANTIDADE, PESO_LIQUIDO) VALUES (2, 91501, 71, 'CARNE', 'KG', 5, 100)",
            "INSERT INTO TORKA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, UNIDADE, "
            "QUANTIDADE, PESO_LIQUIDO) VALUES (3, 91501, 'SEBO', 'TAMBOR', 2, 400)",
        });
        Encaminha::fechados = 0;
        anterior_ = TF_Rel_Nota_Avulsa_Certificado_Inspecao::Impressoras();
        TF_Rel_Nota_Avulsa_Certificado_Inspecao::Impressoras() = [this](bool visualizar) {
            visualizacoes << visualizar;
            return std::make_unique<Encaminha>(pagina);
        };
    }
    void TearDown() override
    {
        TF_Rel_Nota_Avulsa_Certificado_Inspecao::Impressoras() = anterior_;
        RemoveRotinaCertificado(QStringLiteral("ex_teste_certificado"));
        EdocTest::TearDown();
    }
    std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> dialogo(double nota = 91501)
    {
        auto d = std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(
            nullptr, NotaDoCertificado{nota, nota - 90000, 1, QStringLiteral("Presidente Prudente"), QStringLiteral("FRIGORIFICO DEMO")});
        d->FormShow();
        return d;
    }
    void Configura(const char* guia, const char* certificado)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET IMPRIME_GUIA_TRANSITO = '%1', IMPRIME_CERTIFICADO_INSPECAO = '%2'")
                            .arg(QString::fromLatin1(guia), QString::fromLatin1(certificado)));
    }
    text_printer::MemoryTextPrinter pagina;
    QList<bool> visualizacoes;
    TF_Rel_Nota_Avulsa_Certificado_Inspecao::FabricaImpressora anterior_;
};

TEST_F(DialogoCertificado, ShowTakesTheCompanysDefaultsAndTheSifSwitch)
{
    auto d = dialogo();
    EXPECT_EQ(d->edSerie->Text(), u"1");
    EXPECT_EQ(d->edGrau1->Text(), u"0");
    EXPECT_EQ(d->edVias->Text(), u"3");
    EXPECT_TRUE(d->EdtSif->isHidden());
    EXPECT_EQ(d->rgTipoDocumento->ItemIndex(), -1);

    d.reset();
    ExecutaComoDono("UPDATE TORKA_VEN.PARAMETROS SET SERIE_CERTIFICADO = '2', VIAS_CERTIFICADO = 4, INFORMAR_NUMERO_SIF = 1 "
                    "WHERE CODIGO_EMPRESA = 1");
    d = dialogo();
    EXPECT_EQ(d->edSerie->Text(), u"2");
    EXPECT_EQ(d->edVias->Text(), u"4");
    EXPECT_FALSE(d->EdtSif->isHidden());
    EXPECT_EQ(d->EdtSif->Text(), u"4321");
}

TEST_F(DialogoCertificado, RefusesWithoutAKindAndANoteThatIsNotInvoiced)
{
    Configura("ex_teste_certificado", "ex_teste_certificado");
    auto d = dialogo();
    dialogs.ExpectMessage(QStringLiteral("Informe o tipo de Documento para imprimir!"));
    d->B_Visualiza->Click();
    EXPECT_TRUE(visualizacoes.isEmpty());

    auto cancelada = dialogo(91502);
    cancelada->rgTipoDocumento->SetItemIndex(1);
    dialogs.ExpectMessage(QStringLiteral("Não há produtos para imprimir!"));
    EXPECT_THROW(cancelada->B_VisualizaClick(cancelada->B_Imprime), EAbort);
    EXPECT_TRUE(visualizacoes.isEmpty());
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
}

TEST_F(DialogoCertificado, AnUnknownRoutineIsRefusedAndTheJobClosed)
{
    Configura("", "ex_rotina_que_nao_existe");
    auto d = dialogo();
    d->rgTipoDocumento->SetItemIndex(1);
    dialogs.ExpectMessage(QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"));
    d->B_Imprime->Click();
    d->rgTipoDocumento->SetItemIndex(0);
    dialogs.ExpectMessage(QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!"));
    d->B_Visualiza->Click();
    EXPECT_EQ(visualizacoes, (QList<bool>{false, true}));
    EXPECT_EQ(Encaminha::fechados, 2);
    EXPECT_EQ(d->RDprint1, nullptr);
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
}

TEST_F(DialogoCertificado, TheConfiguredRoutinePrintsTheNotesLinesAndTotals)
{
    Configura("", "EX_TESTE_CERTIFICADO");
    QStringList lidos;
    RegistraRotinaCertificado(QStringLiteral("ex_teste_certificado"), [&lidos](TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
        ASSERT_NE(f.RDprint1, nullptr);
        f.Consignatario_Ini = f.Q_Relatorio.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString();
        f.Destino_Ini = f.Q_Relatorio.FieldByName(QStringLiteral("DESTINO")).AsString();
        f.Lin = 10;
        for (; !f.Q_Relatorio.Eof(); f.Q_Relatorio.Next()) {
            f.VerificaDiversos();
            lidos << f.Q_Relatorio.FieldByName(QStringLiteral("DESCRICAO")).AsString() + u'|' +
                         f.Q_Relatorio.FieldByName(QStringLiteral("NATUREZA_VOLUME")).AsString() + u'|' +
                         f.Q_Relatorio.FieldByName(QStringLiteral("NOTAS")).AsString() + u'|' +
                         f.Q_Relatorio.FieldByName(QStringLiteral("QUANTIDADE_TOTAL")).AsString();
            f.RDprint1->Imp(f.Lin++, f.Col + 5, f.Q_Relatorio.FieldByName(QStringLiteral("DESCRICAO")).AsString());
            f.Total_Peso += f.Q_Relatorio.FieldByName(QStringLiteral("PESO")).AsFloat();
            f.Total_Quantidade += f.Q_Relatorio.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        }
        f.Q_Relatorio.First();
        f.ImprimeTotaisCertificadoSanitario();
    });
    auto d = dialogo();
    d->rgTipoDocumento->SetItemIndex(1);
    d->edMeioTransporte->SetText(QStringLiteral("CAMINHAO"));
    d->B_Imprime->Click();
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("CARNE BOVINA RESFRIADA|CAIXAS|1501|2"), QStringLiteral("SEBO|TAMBOR|1501|2")}));
    EXPECT_FALSE(d->ImprimeDiversos);
    // An unlisted certificate routine: 44 lines, the first print's 142 columns.
    const text_printer::TextGrid p = pagina.Page(0);
    EXPECT_EQ(p.Lines(), 44);
    EXPECT_EQ(p.Columns(), 142);
    EXPECT_EQ(p.Text(10, 5, 22), u"CARNE BOVINA RESFRIADA");
    EXPECT_EQ(p.Text(23, 32, 4), u"1501");
    EXPECT_EQ(p.Text(23, 76, 15), u"        750,500");
    EXPECT_EQ(p.Text(23, 97, 10), u"     17,00");
    EXPECT_EQ(p.Text(26, 95, 12), u"CLIENTE ALFA");
    EXPECT_EQ(p.Text(29, 35, 8), u"CAMINHAO");
    EXPECT_EQ(p.Text(29, 96, 11), u"Santos - SP");
    EXPECT_EQ(Encaminha::fechados, 1);
}

TEST_F(DialogoCertificado, KestrovaGuidePageFollowsTheEdibleProducts)
{
    Configura("ex_impressao_guia_transito_kestrova", "");
    RegistraRotinaCertificado(QStringLiteral("ex_impressao_guia_transito_kestrova"),
                              [](TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) { f.RDprint1->Imp(1, 1, QStringLiteral("G")); });
    auto d = dialogo();
    d->rgTipoDocumento->SetItemIndex(0);
    d->B_Visualiza->Click();
    EXPECT_EQ(d->layout_comestivel, 1);
    EXPECT_EQ(d->Pagina().Linhas, 63);
    EXPECT_EQ(d->Pagina().Colunas, 140);
    EXPECT_EQ(d->Pagina().LinhasPorPolegada, 8);
    // Another workstation changes the product while the dialog is open.
    ExecutaComoDono("UPDATE TORKA_VEN.PRODUTO SET COMESTIVEL = 0");
    d->B_Visualiza->Click();
    EXPECT_EQ(d->Pagina().Linhas, 44);
    EXPECT_EQ(d->Pagina().Colunas, 136);
    EXPECT_EQ(d->Pagina().LinhasPorPolegada, 6);
    RemoveRotinaCertificado(QStringLiteral("ex_impressao_guia_transito_kestrova"));
}

TEST_F(DialogoCertificado, DiversosIsDecidedOnceAndLineBreaksBecomeBlanks)
{
    auto d = dialogo();
    d->Q_Relatorio.SQL().SetText(QStringLiteral("SELECT 'B' CONSIGNATARIO, 'Y' DESTINO FROM DUAL"));
    d->Q_Relatorio.Open();
    d->Consignatario_Ini = QStringLiteral("A");
    d->Destino_Ini = QStringLiteral("Y");
    d->VerificaDiversos();  // the destination is the same: no "DIVERSOS"
    EXPECT_FALSE(d->ImprimeDiversos);
    d->Destino_Ini = QStringLiteral("X");
    d->VerificaDiversos();
    EXPECT_FALSE(d->ImprimeDiversos);
    EXPECT_EQ(d->Consignatario_Fim, u"B");
    EXPECT_EQ(TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(QStringLiteral("A\r\nB\n")), u"A  B\n");
}

} // namespace
