// Slip layouts given back and taken again: each title gets the pages a layout built for it
// alone gives, whatever the titles before it showed (their bands, banks, guarantor, texts).
#include "SlipTeste.h"

#include "finance/boletos/slips/gbSaidaBoleto.h"
#include "platform/report/Report.h"

#include <QTemporaryDir>

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;

namespace {

constexpr TLayoutBoleto Layouts[] = {TLayoutBoleto::TBoleto, TLayoutBoleto::TBoleto021, TLayoutBoleto::TBoleto104,
                                     TLayoutBoleto::TBoletoSemRegistro};

// Titles that each change what the one before left on its layout.
std::vector<std::unique_ptr<TgbTitulo>> Titulos()
{
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
    auto todas = tituloItau();  // every optional band, the registration copy moved last
    todas->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    todas->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    todas->SacadoAvalista.Nome = QStringLiteral("Avalista Garantidor de Teste");
    todas->SacadoAvalista.NumeroCPFCGC = QStringLiteral("11222333000181");
    todas->Instrucoes = {QStringLiteral("Primeira instrução."), QStringLiteral("Segunda instrução."),
                         QStringLiteral("Terceira instrução, bem mais longa que as outras duas juntas.")};
    todas->Sacado.Nome = QStringLiteral("Distribuidora de Carnes e Derivados do Norte do Paraná Limitada");
    titulos.push_back(std::move(todas));
    auto soFicha = tituloItau();  // the registration copy alone, in its own place
    soFicha->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    titulos.push_back(std::move(soFicha));
    titulos.push_back(tituloItau());  // none of them
    auto semInstrucao = tituloItau();
    semInstrucao->Instrucoes.clear();
    semInstrucao->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    titulos.push_back(std::move(semInstrucao));
    titulos.push_back(tituloCaixa());
    for (const char* banco : {"237", "001", "033", "021", "748"})
        titulos.push_back(tituloDoBanco(banco));
    auto semRegistro = tituloDoBanco("399");
    semRegistro->CobrancaRegistrada = 0;
    titulos.push_back(std::move(semRegistro));
    titulos.push_back(tituloItau());
    return titulos;
}

// Every layout kept for later taken out and held: the next one asked for is built anew.
void seguraOsGuardados(std::vector<LayoutPreparado>& seguros)
{
    for (TLayoutBoleto layout : Layouts)
        for (int i = 0; i < 4; ++i)
            seguros.push_back(CriarLayout(layout));
}

} // namespace

TEST_F(SlipTest, ALayoutGivenBackFillsTheNextTitleAsOneBuiltForIt)
{
    QTemporaryDir dir;
    const auto titulos = Titulos();
    // Each title from a layout built for it: every kept layout held while it is filled.
    std::vector<QByteArray> novos;
    {
        std::vector<LayoutPreparado> seguros;
        for (size_t i = 0; i < titulos.size(); ++i) {
            seguraOsGuardados(seguros);
            const QString arquivo = dir.filePath(QStringLiteral("novo-%1.pdf").arg(i));
            GravarPdfBoleto(*titulos[i], arquivo);
            novos.push_back(torka::testing::PdfBytesWithoutDate(arquivo));
        }
    }
    // The same titles twice over, each from the layout the titles before gave back.
    for (int volta = 0; volta < 2; ++volta)
        for (size_t i = 0; i < titulos.size(); ++i) {
            const QString arquivo = dir.filePath(QStringLiteral("devolvido-%1-%2.pdf").arg(volta).arg(i));
            GravarPdfBoleto(*titulos[i], arquivo);
            EXPECT_EQ(torka::testing::PdfBytesWithoutDate(arquivo), novos[i]) << "volta " << volta << ", título " << i;
        }
}

TEST_F(SlipTest, ALayoutGivenBackWithoutOneOfItsBoxesIsNotGivenAgain)
{
    const QString caixa = QStringLiteral("txtNossoNumero3");
    std::vector<LayoutPreparado> seguros;
    seguraOsGuardados(seguros);
    {
        LayoutPreparado r = CriarLayout(TLayoutBoleto::TBoleto);
        report::Item* item = r->FindItem(caixa);
        ASSERT_NE(item, nullptr);
        item->Parent().Remove(item);
    }
    const LayoutPreparado outro = CriarLayout(TLayoutBoleto::TBoleto);
    EXPECT_NE(outro->FindItem(caixa), nullptr);
}
