// The page each print routine gets, and the totals blocks of the forms at the positions the
// forms have, read back from the text printer's page.
#include "edoc/frame/certificados/PaginaCertificado.h"
#include "edoc/frame/certificados/TotaisCertificado.h"
#include "platform/text_printer/TRDprint.h"
#include "platform/text_printer/TextPrinters.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace torka;
using namespace torka::edoc::certificados;

namespace {

struct CasoPagina {
    TipoDocumento tipo;
    const char* rotina;
    int comestivel;
    PaginaTexto esperada;
    bool consulta;
};

TEST(PaginaCertificado, EachRoutineGetsItsFormsPage)
{
    const PaginaTexto inicial;  // 44 x 142, 6 lpi, 17 cpi
    const std::vector<CasoPagina> casos = {
        {TipoDocumento::Guia, "ex_impressao_guia_transito_oxdren_para", 0, {51, 136, 6, 17}, false},
        {TipoDocumento::Guia, "EX_IMPRESSAOGUIATRANSITOMELCARDOBRELO", 0, {57, 155, 8, 20}, false},
        {TipoDocumento::Guia, "ex_impressao_guia_transito_brelo", 0, {44, 136, 6, 20}, false},
        {TipoDocumento::Guia, "ex_impressao_guia_transito_pradomar", 0, {64, 160, 8, 17}, false},
        {TipoDocumento::Guia, "ex_impressao_guia_transito_quintera_morvenda", 0, {48, 136, 6, 17}, false},
        {TipoDocumento::Guia, "ex_impressao_guia_transito_kestrova", 0, {44, 136, 6, 17}, true},
        {TipoDocumento::Guia, "ex_impressao_guia_transito_kestrova", 1, {63, 140, 8, 17}, true},
        {TipoDocumento::Guia, "ex_impressao_guia_transito_pelvanta", 1, {44, 136, 6, 17}, true},
        {TipoDocumento::Guia, "outra_rotina", 0, {44, 136, 6, 17}, false},
        {TipoDocumento::Guia, "", 0, {44, 136, 6, 17}, false},
        {TipoDocumento::Certificado, "ex_impressao_certificado_sanitario_galdemor", 0, {51, 142, 6, 17}, false},
        {TipoDocumento::Certificado, "ex_impressao_certificado_sanitario_melcardo_telvira", 0, {57, 155, 8, 20}, false},
        {TipoDocumento::Certificado, "ex_impressao_certificado_sanitario_pelvanta", 0, {48, 136, 6, 17}, false},
        {TipoDocumento::Certificado, "outra_rotina", 0, {44, 142, 6, 17}, false},
    };
    for (const CasoPagina& c : casos) {
        bool consultou = false;
        int perguntas = 0;
        const PaginaTexto p = PaginaDaRotina(c.tipo, QString::fromLatin1(c.rotina), inicial,
                                             [&] { ++perguntas; return c.comestivel; }, &consultou);
        SCOPED_TRACE(c.rotina);
        EXPECT_EQ(std::tie(p.Linhas, p.Colunas, p.LinhasPorPolegada, p.CaracteresPorPolegada),
                  std::tie(c.esperada.Linhas, c.esperada.Colunas, c.esperada.LinhasPorPolegada, c.esperada.CaracteresPorPolegada));
        EXPECT_EQ(consultou, c.consulta);
        EXPECT_EQ(perguntas, c.consulta ? 1 : 0);
    }
}

TEST(PaginaCertificado, AnUnlistedCertificateKeepsThePreviousPrintsColumns)
{
    const PaginaTexto guia = PaginaDaRotina(TipoDocumento::Guia, QStringLiteral("ex_impressao_guia_transito_pradomar"), {}, {});
    const PaginaTexto depois = PaginaDaRotina(TipoDocumento::Certificado, QStringLiteral("qualquer"), guia, {});
    EXPECT_EQ(depois.Linhas, 44);
    EXPECT_EQ(depois.Colunas, 160);
    EXPECT_EQ(depois.LinhasPorPolegada, 8);
}

DadosTotais dados()
{
    DadosTotais d;
    d.Col = 2;
    d.Notas = QStringLiteral("1501 a 1503");
    d.Serie = QStringLiteral("1");
    d.Grau1 = QStringLiteral("0");
    d.Grau2 = QStringLiteral("GRAUS");
    d.Vias = QStringLiteral("3");
    d.TotalPeso = 12345.5;
    d.TotalQuantidade = 42;
    d.PontoEmbarque = QStringLiteral("PRUDENTE - SP");
    d.Remetente = QStringLiteral("FRIGORIFICO DEMO");
    d.Embarcador = QStringLiteral("FRIGORIFICO DEMO");
    d.Cidade = QStringLiteral("PRUDENTE");
    d.Destino = QStringLiteral("SANTOS - SP");
    d.EstabelecimentoOrigem = QStringLiteral("PLANTA 1");
    d.ConsignatarioIni = QStringLiteral("CLIENTE ALFA");
    d.CidadeSelecionada = QStringLiteral("CIDADE NF");
    d.NomeEmpresaSelecionada = QStringLiteral("EMPRESA NF");
    d.MeioTransporte = QStringLiteral("CAMINHAO");
    d.NumeroLacre = QStringLiteral("L-77");
    d.Sif = QStringLiteral("1234");
    d.HoraLacre = QTime(7, 5);
    d.Hoje = DateTime::fromDate(2026, 3, 9);
    d.DataEmissao = DateTime::fromDate(2025, 11, 30);
    d.Textos.SifPlanta = QStringLiteral("S.I.F. 1234");
    return d;
}

struct Texto {
    int linha, coluna;
    const char* texto;
};

// Prints one block on a 64 x 170 page and checks each text at its line and column (Col added).
void confere(void (*membro)(boletos::preimpresso::TRDprint&, const DadosTotais&), const DadosTotais& d,
             const std::vector<Texto>& esperados, const std::vector<Texto>& ausentes = {})
{
    text_printer::MemoryTextPrinter saida;
    boletos::preimpresso::TRDprint rd(saida);
    rd.TamanhoQteLinhas = 64;
    rd.TamanhoQteColunas = 170;
    rd.Abrir();
    membro(rd, d);
    rd.Fechar();
    const text_printer::TextGrid pagina = saida.Page(0);
    for (const Texto& t : esperados) {
        const QString texto = QString::fromUtf8(t.texto);
        EXPECT_EQ(pagina.Text(t.linha, d.Col + t.coluna, texto.size()), texto) << t.linha << "," << t.coluna;
    }
    for (const Texto& t : ausentes) {
        const QString texto = QString::fromUtf8(t.texto);
        EXPECT_NE(pagina.Text(t.linha, d.Col + t.coluna, texto.size()), texto) << t.linha << "," << t.coluna;
    }
}

TEST(TotaisCertificado, StandardBlockOtherMethodsWithoutTheCompanysData)
{
    DadosTotais d = dados();
    confere(ImprimeTotaisCertificadoSanitario, d,
            {{23, 32, "1501 a 1503"}, {23, 60, "1"}, {23, 76, "     12.345,500"}, {23, 97, "     42,00"},
             {23, 113, "0 GRAUS"}, {27, 33, "QUINTERA"}, {26, 95, "CLIENTE ALFA"}, {29, 35, "CAMINHAO"},
             {29, 96, "SANTOS - SP"}, {30, 47, "07:05"}, {30, 100, "L-77"}, {31, 87, "03"},
             {34, 94, "09"}, {34, 106, "Março"}, {34, 135, "2026"}},
            {{26, 37, "CIDADE NF"}, {28, 47, "S.I.F. 1234"}, {26, 31, "PRUDENTE - SP"}});
}

TEST(TotaisCertificado, StandardBlockMethodC)
{
    DadosTotais d = dados();
    d.MetodoC = true;
    confere(ImprimeTotaisCertificadoSanitario, d,
            {{23, 24, "1501 a 1503"}, {23, 44, "1"}, {23, 66, "     12.345,500"}, {23, 87, "     42,00"},
             {23, 103, "0 GRAUS"}, {26, 31, "PRUDENTE - SP"}, {26, 95, "FRIGORIFICO DEMO"}, {28, 97, "FRIGORIFICO DEMO"},
             {27, 25, "QUINTERA"}, {27, 99, "CLIENTE ALFA"}, {29, 28, "CAMINHAO"}, {29, 92, "SANTOS - SP"},
             {30, 38, "07:05"}, {30, 89, "L-77"}, {31, 79, "03"}, {34, 87, "09"}, {34, 97, "Março"}, {34, 122, "2026"}});
    // With the company's data and "DIVERSOS": the data's texts print over the boarding point
    // and the shipper, as the form has them.
    d.ComDados = true;
    d.ImprimeDiversos = true;
    confere(ImprimeTotaisCertificadoSanitario, d,
            {{26, 37, "CIDADE NF"}, {26, 103, "EMPRESA NF"}, {27, 89, "DIVERSOS"}, {28, 47, "S.I.F. 1234"},
             {28, 103, "EMPRESA NF"}, {29, 39, "Rodoviário - CAMINHAO"}, {29, 96, "DIVERSOS"}},
            {{27, 99, "CLIENTE ALFA"}, {29, 28, "CAMINHAO"}});
}

TEST(TotaisCertificado, PradomarAndTavirelForms)
{
    DadosTotais d = dados();
    confere(ImprimeTotaisCertificadoSanitarioPradomar, d,
            {{38, 25, "1501 a 1503"}, {38, 83, "1"}, {38, 135, "0 GRAUS"}, {41, 34, "PRUDENTE - SP"},
             {42, 103, "CLIENTE ALFA"}, {43, 41, "PLANTA 1- S.I.F 1234"}, {44, 33, "CAMINHAO"}, {47, 99, "03"},
             {51, 68, "PRUDENTE,"}, {51, 114, "09"}, {51, 151, "2026"}});
    // The guide has the certificate's positions.
    confere(ImprimeTotaisGuiaTransitoPradomar, d, {{38, 25, "1501 a 1503"}, {51, 68, "PRUDENTE,"}});
    // Tavirel: the typed origin when there is one, and the note's issue date on the date line.
    d.EstabelecimentoOrigemDigitado = QStringLiteral("ORIGEM DIGITADA");
    confere(ImprimeTotaisGuiaTransitoTavirel, d,
            {{24, 25, "1501 a 1503"}, {24, 89, "     42,00"}, {28, 26, "TAVIREL"}, {29, 36, "ORIGEM DIGITADA"},
             {32, 78, "03"}, {35, 28, "PRUDENTE,"}, {35, 73, "30"}, {35, 96, "Novembro"}, {35, 121, "2025"}});
}

TEST(TotaisCertificado, QuinteraGuideUnderMethodC)
{
    DadosTotais d = dados();
    d.MetodoC = true;
    confere(ImprimeTotaisGuiaTransitoQuintera, d,
            {{23, 25, "1501 a 1503"}, {23, 55, "1"}, {23, 71, "     12.345,500"}, {23, 92, "     42,00"},
             {26, 41, "PLANTA 1- S.I.F 1234"}, {26, 97, "FRIGORIFICO DEMO"}, {27, 30, "CAMINHAO"},
             {27, 92, "SANTOS - SP"}, {29, 80, "03"}, {32, 25, "PRUDENTE,"}});
    // Other methods: the standard block.
    d.MetodoC = false;
    confere(ImprimeTotaisGuiaTransitoQuintera, d, {{23, 32, "1501 a 1503"}, {34, 135, "2026"}});
    // Morvenda under method C: the date line on 34 with a two-digit year.
    d.MetodoC = true;
    confere(ImprimeTotaisGuiaTransitoQuinteraMorvenda, d, {{34, 23, "PRUDENTE,"}, {34, 122, "26"}, {28, 27, "PLANTA 1"}});
}

} // namespace
