// What the invoice editor shows for each kind of invoice: the item tab, the tax tab and its
// groups, the complement and transport panels, the party, the stamp panel and IVA captions of
// a Paraguayan company, the commitment panel, the access key and the electricity panel.
#include "purchasing/invoices/RegrasNotaEntrada.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace torka::purchasing {
namespace {

// The layout as the words of what is shown, in a fixed order.
QString Resumo(const LayoutNota& l)
{
    QStringList s;
    const std::pair<bool, const char*> partes[] = {
        {l.produtos, "produtos"}, {l.servicos, "servicos"}, {l.descricaoLivre, "livre"}, {l.especie, "especie"},
        {l.devolucao, "devolucao"}, {l.impostos, "impostos"}, {l.grupoIcmsIpi, "icms"}, {l.outrosImpostos, "outros"},
        {l.complemento, "complemento"}, {l.transporte, "transporte"}, {l.transporteHabilitado, "habilitado"},
        {l.modalidadeTransporte, "modalidade"}, {l.transportadora, "transportadora"}, {l.painelComplemento, "pesos"},
        {l.ordemCompra, "ordem"}, {l.limpaTransporte, "limpa"}, {l.empenho, "empenho"}, {l.ufDestino, "ufdestino"},
        {l.parteCliente, "cliente"}};
    for (const auto& [ligado, nome] : partes)
        if (ligado)
            s << QLatin1String(nome);
    return s.join(QLatin1Char(' '));
}

CategoriaNota Categoria(std::initializer_list<int CategoriaNota::*> flags)
{
    CategoriaNota c;
    c.existe = true;
    for (auto f : flags)
        c.*f = 1;
    return c;
}

DadosNota Nota(const char* origem, const char* descOrigem = "", int automatica = 0)
{
    DadosNota d;
    d.origem = QLatin1String(origem);
    d.descOrigem = QLatin1String(descOrigem);
    d.automatica = automatica;
    return d;
}

TEST(RegrasNotaEntrada, TheTabsAndPanelsFollowTheOriginAndTheCategory)
{
    using C = CategoriaNota;
    struct Caso {
        const char* nome;
        DadosNota nota;
        CategoriaNota categoria;
        const char* esperado;
    };
    const Caso casos[] = {
        {"a stock purchase in the fiscal book", Nota("M"), Categoria({&C::estoque, &C::livroFiscal}), "produtos impostos icms limpa"},
        {"services on a debit account use the second item tab", Nota("M"), Categoria({&C::servicos, &C::contaDebito}),
         "servicos impostos outros limpa"},
        {"no stock and no complement: no item tab", Nota("M"), Categoria({&C::livroFiscal}), "impostos icms limpa"},
        {"a complement note shows the products", Nota("M"), Categoria({&C::notaComplemento}), "produtos limpa"},
        {"origin F with cattle items", Nota("F", "", 1), Categoria({&C::estoque}), "especie outros complemento transporte transportadora"},
        {"origin E without cattle items", Nota("E"), Categoria({}), "livre outros complemento transporte transportadora"},
        {"a customer return", Nota("D", "DEVOLUCAO"), Categoria({&C::estoque, &C::livroFiscal}),
         "devolucao impostos icms outros limpa cliente"},
        {"a category of returns shows the client", Nota("M"), Categoria({&C::estoque, &C::devolucao}), "produtos limpa cliente"},
        {"an import: transport and weights, no order", Nota("M"), Categoria({&C::estoque, &C::importacao}),
         "produtos complemento transporte habilitado modalidade transportadora pesos"},
        {"register 88 of a purchase: with the order", Nota("M"), Categoria({&C::estoque, &C::registro88Grf}),
         "produtos complemento transporte habilitado modalidade transportadora pesos ordem"},
        {"register 88 of another origin: nothing", Nota("R"), Categoria({&C::estoque, &C::registro88Grf}), "produtos limpa"},
        {"freight: the services tab, the freight modality only, the destination state", Nota("M"),
         Categoria({&C::frete, &C::livroFiscal}), "servicos impostos icms complemento transporte limpa ufdestino"},
        {"freight of origin F keeps its special tab", Nota("F"), Categoria({&C::frete}),
         "livre outros complemento transporte transportadora ufdestino"},
        {"an unknown category keeps the opening's tab", Nota("M"), CategoriaNota{}, "produtos"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Resumo(RegrasDaNota(c.nota, c.categoria)), QLatin1String(c.esperado)) << c.nome;
}

TEST(RegrasNotaEntrada, AParaguayanCompanyShowsTheStampPanelAndIva)
{
    DadosNota nota = Nota("M");
    LayoutNota brasil = RegrasDaNota(nota, Categoria({&CategoriaNota::estoque}));
    EXPECT_FALSE(brasil.timbrado);
    EXPECT_EQ(brasil.legendaImpostos, QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    EXPECT_TRUE(brasil.modificaImpostos);
    nota.codigoPais = 5860;
    LayoutNota paraguai = RegrasDaNota(nota, Categoria({&CategoriaNota::estoque}));
    EXPECT_TRUE(paraguai.timbrado);
    EXPECT_EQ(paraguai.legendaImpostos, QStringLiteral("IVA"));
    EXPECT_FALSE(paraguai.modificaImpostos);
}

TEST(RegrasNotaEntrada, CommitmentPanelAccessKeyAndElectricity)
{
    DadosNota nota = Nota("M");
    nota.objetoCustoEntrada = true;
    EXPECT_TRUE(RegrasDaNota(nota, Categoria({&CategoriaNota::estoque})).empenho);
    EXPECT_FALSE(RegrasDaNota(nota, Categoria({&CategoriaNota::estoque, &CategoriaNota::objetoCustoItem})).empenho)
        << "cost objects per item hide the invoice's commitment";
    nota.objetoCustoEntrada = false;
    EXPECT_FALSE(RegrasDaNota(nota, Categoria({&CategoriaNota::estoque})).empenho);

    nota.modeloEletronico = true;
    EXPECT_TRUE(RegrasDaNota(nota, CategoriaNota{}).chaveAcesso);
    nota.imprimeNota = 1;
    EXPECT_FALSE(RegrasDaNota(nota, CategoriaNota{}).chaveAcesso) << "a note the company prints has no typed key";
    nota.imprimeNota = 0;
    nota.modeloEletronico = false;
    EXPECT_FALSE(RegrasDaNota(nota, CategoriaNota{}).chaveAcesso);

    for (const char* modelo : {"06", "28", "29"}) {
        nota.modeloDocumento = QLatin1String(modelo);
        EXPECT_TRUE(RegrasDaNota(nota, CategoriaNota{}).energiaEletrica) << modelo;
    }
    for (const char* modelo : {"55", "01", "", "6"}) {
        nota.modeloDocumento = QLatin1String(modelo);
        EXPECT_FALSE(RegrasDaNota(nota, CategoriaNota{}).energiaEletrica) << modelo;
    }
}

} // namespace
} // namespace torka::purchasing
