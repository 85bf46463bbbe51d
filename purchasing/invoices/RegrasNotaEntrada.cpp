#include "purchasing/invoices/RegrasNotaEntrada.h"

#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Query.h"

namespace torka::purchasing {

CategoriaNota LeCategoriaNota(double sequencialCategoria)
{
    CategoriaNota c;
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO, NVL(SERVICOS, 0), NVL(FRETE, 0), NVL(ESTOQUE, 0), NVL(LIVRO_FISCAL, 0), NVL(CONTA_DEBITO, 0), "
        "NVL(DEVOLUCAO, 0), NVL(IMPRIME_NOTA_DEVOLUCAO, 0), NVL(REGISTRO_88_GRF, 0), NVL(IMPORTACAO, 0), "
        "NVL(NOTA_COMPLEMENTO, 0), NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0), NVL(CONTROLE_PATRIMONIAL, 0), "
        "NVL(VALIDAR_EMISSAO_ORDEM_COMPRA, 0), NVL(NOTA_TRANSFERENCIA_ICMS, 0), NVL(POSSUI_REGIME_ESPECIAL, 0), "
        "NVL(REALIZAR_APONTAMENTO_RET_REM, 0) "
        "FROM TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ID_CATEGORIA = :CATEGORIA"));
    q.ParamByName(QStringLiteral("CATEGORIA")).SetAsFloat(sequencialCategoria);
    q.Open();
    if (q.Eof())
        return c;
    c.existe = true;
    c.descricao = q.Fields(0).AsString();
    int* flags[] = {&c.servicos, &c.frete, &c.estoque, &c.livroFiscal, &c.contaDebito, &c.devolucao,
                    &c.imprimeNotaDevolucao, &c.registro88Grf, &c.importacao, &c.notaComplemento,
                    &c.objetoCustoItem, &c.controlePatrimonial, &c.validarEmissaoOrdemCompra,
                    &c.notaTransferenciaIcms, &c.possuiRegimeEspecial, &c.apontamentoRetornoRemessa};
    for (int i = 0; i < static_cast<int>(std::size(flags)); ++i)
        *flags[i] = q.Fields(i + 1).AsInteger();
    return c;
}

bool EhDevolucao(const DadosNota& nota) { return nota.descOrigem == QLatin1String("DEVOLUCAO"); }

bool OrigemEspecial(const QString& origem) { return origem == QLatin1String("F") || origem == QLatin1String("E"); }

bool ModeloEnergiaEletrica(const QString& modelo)
{
    return modelo == QLatin1String("06") || modelo == QLatin1String("28") || modelo == QLatin1String("29");
}

LayoutNota RegrasDaNota(const DadosNota& nota, const CategoriaNota& cat)
{
    LayoutNota l;
    const bool devolucao = EhDevolucao(nota);
    const bool especial = OrigemEspecial(nota.origem);
    // The show handler's item tab, kept when the category is missing.
    if (devolucao)
        l.devolucao = true;
    else if (!especial)
        l.produtos = true;
    else if (nota.automatica != 0)
        l.especie = true;
    else
        l.descricaoLivre = true;
    l.empenho = nota.objetoCustoEntrada;
    l.timbrado = nota.codigoPais == 5860;
    l.legendaImpostos = l.timbrado ? QStringLiteral("IVA") : QStringLiteral("ICMS/IPI/PIS/COFINS/ISS");
    l.modificaImpostos = !l.timbrado;
    l.parte = devolucao ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor");
    l.parteCliente = devolucao;
    l.chaveAcesso = nota.imprimeNota == 0 && nota.modeloEletronico;
    l.energiaEletrica = ModeloEnergiaEletrica(nota.modeloDocumento);
    if (!cat.existe)
        return l;

    if (!devolucao && !especial)
        l.produtos = cat.estoque == 1 || cat.notaComplemento == 1;

    l.complemento = true;
    if (!especial && !(cat.importacao == 1 || (cat.registro88Grf == 1 && nota.origem == QLatin1String("M")))) {
        l.complemento = false;
        l.limpaTransporte = true;
    } else if (!especial) {
        l.transporte = l.transporteHabilitado = l.modalidadeTransporte = l.transportadora = true;
        l.painelComplemento = true;
        l.ordemCompra = cat.importacao != 1;
    } else {
        l.transporte = l.transportadora = true;
    }
    if (cat.frete == 1 && !l.transporte) {
        l.complemento = l.transporte = true;
        l.transporteHabilitado = l.modalidadeTransporte = l.transportadora = false;
    }

    l.impostos = cat.livroFiscal == 1 || cat.contaDebito == 1;
    l.grupoIcmsIpi = cat.livroFiscal == 1;
    l.outrosImpostos = cat.contaDebito == 1 || especial || devolucao;
    if (nota.objetoCustoEntrada && cat.objetoCustoItem == 1)
        l.empenho = false;
    if (!devolucao && cat.devolucao == 1) {
        l.parte = QStringLiteral("Cliente");
        l.parteCliente = true;
    }
    if ((cat.servicos == 1 && !l.descricaoLivre && !l.especie) ||
        (cat.frete == 1 && !l.devolucao && !l.descricaoLivre && !l.especie)) {
        l.servicos = true;
        l.produtos = false;
    }
    l.ufDestino = cat.frete == 1;
    return l;
}

} // namespace torka::purchasing
