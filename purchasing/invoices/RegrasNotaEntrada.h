// What the purchase-invoice editor shows for an invoice: which item tab, the tax tab and its
// groups, the complement and transport panels, the commitment and stamp panels, the party
// caption, the destination state, the access key and the electricity panel. The rules read the
// invoice's origin and the flags of its category; they are plain functions so that every
// combination can be checked without a screen.
#pragma once

#include <QString>

namespace torka::purchasing {

// The columns of TORKA_MAT.CATEGORIA_NOTA_ENTRADA that drive the editor (1 = yes).
struct CategoriaNota {
    bool existe = false;
    QString descricao;
    int servicos = 0, frete = 0, estoque = 0, livroFiscal = 0, contaDebito = 0, devolucao = 0;
    int imprimeNotaDevolucao = 0, registro88Grf = 0, importacao = 0, notaComplemento = 0;
    int objetoCustoItem = 0, controlePatrimonial = 0, validarEmissaoOrdemCompra = 0;
    // An ICMS transfer, and a company under a special ICMS regime: the item checks keep the
    // rate and amount of the ICMS code "090".
    int notaTransferenciaIcms = 0, possuiRegimeEspecial = 0;
    // Items returning goods stored elsewhere name the remittance note they return.
    int apontamentoRetornoRemessa = 0;
};

// The category's flags, whatever its activity or the user's permission; existe false without
// a row.
CategoriaNota LeCategoriaNota(double sequencialCategoria);

// What the rules read of the invoice and the installation.
struct DadosNota {
    QString origem;        // ORIGEM
    QString descOrigem;    // DESC_ORIGEM: "DEVOLUCAO" for a customer return
    int automatica = 0;    // AUTOMATICA: cattle-species items
    int codigoPais = 0;    // CODIGO_PAIS_EMPRESA
    bool objetoCustoEntrada = false;  // configuration "Utiliza_Objeto_Custo_Entrada" = 1
    QString modeloDocumento;          // CODIGO_MODELO_DOCUMENTO
    int imprimeNota = 0;              // IMPRIME_NOTA
    bool modeloEletronico = false;    // the document model's ELETRONICO = 1
};

struct LayoutNota {
    // The item tabs shown ("Itens"): products, products as services, free-description,
    // cattle-species and customer-return items.
    bool produtos = false, servicos = false, descricaoLivre = false, especie = false, devolucao = false;
    bool impostos = false, grupoIcmsIpi = false, outrosImpostos = false;
    bool complemento = false;         // the "Complemento" group
    bool transporte = false;          // its transport panel
    bool transporteHabilitado = false;
    bool modalidadeTransporte = false;
    bool transportadora = false;      // carrier and plate fields
    bool painelComplemento = false;   // order, weights, volumes
    bool ordemCompra = false;
    bool limpaTransporte = false;     // clear the transport columns (in edit state)
    bool empenho = false;             // the commitment panel
    bool timbrado = false;            // the stamp panel
    QString legendaImpostos;          // the tax group's caption
    bool modificaImpostos = false;    // its "M&odifica"
    QString parte;                    // "Fornecedor" or "Cliente"
    bool parteCliente = false;        // bound to CGC_CLIENTE / RAZAO_SOCIAL_CLIENTE
    bool ufDestino = false;
    bool chaveAcesso = false;         // the access-key edit enabled
    bool energiaEletrica = false;
};

bool EhDevolucao(const DadosNota& nota);
bool OrigemEspecial(const QString& origem);  // "F" or "E": special items

// The whole layout for the invoice and its category.
LayoutNota RegrasDaNota(const DadosNota& nota, const CategoriaNota& categoria);

// The electricity panel's document models ("06", "28", "29").
bool ModeloEnergiaEletrica(const QString& modelo);

} // namespace torka::purchasing
