/*
 * Builds the query and the printed form of the duplicata, two halves that meet only through column
 * names: the aliases of the select are the FieldName values of the layout. SqlDuplicata unites two
 * selects made from one template, and the caller runs it and hands the rows over as a pipeline.
 * RelatorioDuplicata puts one detail band on the page and calls montaCopia twice on it, with a
 * different vertical offset and copy label. An alias renamed in the select must be renamed in the
 * layout too, as nothing here checks that they agree.
 */
#include "finance/boletos/duplicata/RelatorioDuplicata.h"

#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"

namespace torka::boletos::duplicata {

namespace {

using namespace report;

// One select of the union: the titles tied to the invoice (porPedido false) or to its
// order and to no invoice (true). Both print the title's own value.
QString selectDuplicata(bool porPedido)
{
    // The two conditions exclude each other: the first needs a relation row without an invoice,
    // the second an equal invoice number, which a null never satisfies. The same relation row
    // therefore cannot come out of both selects, and the union needs no duplicate removal.
    const QString ligacao = porPedido ? QStringLiteral("r.sequencial_pedido = n.sequencial_pedido AND r.sequencial_nota_saida IS NULL")
                                      : QStringLiteral("r.sequencial_nota_saida = n.sequencial_nota_saida");
    // %1 is the one placeholder, filled with the join condition chosen above. The joins are all
    // inner, so a title without its collection type, customer or company row is left out, even
    // though no column of ec is printed. The invoice numbers must be in CLAUSULA_IN before the
    // query is opened; with none listed under the key, no row comes back.
    return QStringLiteral(
               "SELECT e.razao_social EMPRESA, e.endereco || ' ' || e.numero ENDERECO_EMPRESA, e.bairro BAIRRO_EMPRESA, "
               "e.cidade || '-' || e.uf || '             Fone ' || e.fone CIDADE_FONE_EMPRESA, "
               "'Insc. CNPJ: ' || e.cgc || '             Insc. Est.: ' || e.inscricao_estadual CNPJ_INSC_EMPRESA, "
               "n.nota_saida NUMERO_FATURA, n.valor_total VALOR_FATURA, t.numero_titulo NUMERO_DUPLICATA, "
               "t.valor VALOR_DUPLICATA, t.data_emissao DATA_EMISSAO, t.data_vencimento DATA_VENCIMENTO, "
               "t.desconto DESCONTO, t.data_desconto DATA_DESCONTO, c.razao_social SACADO, "
               "c.endereco || ' ' || c.numero ENDERECO, c.cidade CIDADE, c.uf UF, c.cep CEP, c.cgc CNPJ, "
               "c.inscricao_estadual INSCRICAO_ESTADUAL, '**' || TORKA.EXTENSO(t.valor) || '**' VALOR_EXTENSO, "
               "n.sequencial_nota_saida SEQUENCIAL_NOTA_SAIDA, t.sequencial_titulo_receber SEQUENCIAL_TITULO_RECEBER, "
               "e.logotipo LOGOTIPO, 'Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância "
               "acima que pagarei à ' || e.razao_social || '., ou à sua ordem na praça e vencimento acima indicados.' "
               "MENSAGEM "
               "FROM TORKA_FIN.TITULO_RECEBER t "
               "JOIN TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber "
               "JOIN TORKA_FIN.ESPECIE_COBRANCA ec ON ec.id_especie_cobranca = t.id_especie_cobranca "
               "JOIN TORKA_MAT.NOTA_SAIDA n ON %1 "
               "JOIN TORKA_FIN.CLIENTE c ON c.codigo_cliente = t.codigo_cliente "
               "JOIN TORKA_FIS.EMPRESA e ON e.codigo_empresa = t.codigo_empresa "
               "WHERE n.sequencial_nota_saida IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 8) "
               "AND t.codigo_empresa IN (SELECT p.codigo_empresa FROM TORKA.EMPRESAS_PERMITIDAS p)")
        .arg(ligacao);
}

// The part after the semicolon formats negative values and puts the minus sign in front; both
// parts group the thousands and show two decimals.
const QString kFormatoValor = QStringLiteral("#,0.00;-#,0.00");

// Places items by their distance from the top of one copy, so the same calls draw either form. In
// the lower copy, where y is 140.229, a top of 38 lands at 178.229 in the band. It only refers to
// the band, which must outlive it.
struct Copia {
    Band& b;
    double y;   // the copy's top in the band

    // Returns the item so that the caller can change a single property, such as the alignment,
    // without another parameter. The height is fixed at 4.5, which is why consecutive text rows
    // are at least 5 apart (63, 68, 73 in the payer box).
    Label* rotulo(const QString& nome, double x, double top, double w, const QString& texto, bool negrito = false,
                  double tamanho = 8)
    {
        auto* l = b.Add<Label>(nome, x, y + top, w, 4.5);
        l->Caption = texto;
        l->Font.Bold = negrito;
        l->Font.Size = tamanho;
        return l;
    }
    // AutoSize is turned off so that the item keeps the width it was given: right and centre
    // alignment then work against the edges of the column and not of the text.
    DataText* campo(const QString& nome, double x, double top, double w, const QString& coluna, bool negrito = false,
                    const QString& formato = {}, Alignment alinhamento = Alignment::Left)
    {
        auto* d = b.Add<DataText>(nome, x, y + top, w, 4.5);
        d->FieldName = coluna;
        d->DisplayFormat = formato;
        d->Font.Bold = negrito;
        d->Font.Size = 9;
        d->TextAlignment = alinhamento;
        d->AutoSize = false;
        return d;
    }
    Shape* caixa(const QString& nome, double x, double top, double w, double h)
    {
        auto* s = b.Add<Shape>(nome, x, y + top, w, h);
        s->Kind = ShapeKind::Rectangle;
        s->PenWidth = 0.3;
        return s;
    }
    Shape* linha(const QString& nome, double x, double top, double w)
    {
        // The height is zero because only the width matters for a horizontal line; it is drawn at
        // the given top.
        auto* s = b.Add<Shape>(nome, x, y + top, w, 0);
        s->Kind = ShapeKind::HorizontalLine;
        s->PenWidth = 0.3;
        return s;
    }
};

// Both copies receive the same item names, so a name alone does not tell which copy an item
// belongs to. Only y and the text of via differ between the calls.
void montaCopia(Band& banda, double y, const QString& via)
{
    Copia c{banda, y};
    // The width is that of an A4 page without its side margins: 210 - 2 x 6.35 = 197.3. The height
    // must cover the lowest item, the copy label, which ends at 129 + 4.5 = 133.5, and stay below
    // the 140.229 where the second copy starts.
    c.caixa(QStringLiteral("Moldura"), 0, 0, 197.3, 133.6);

    // 1: the company.
    auto* logo = banda.Add<Image>(QStringLiteral("Logotipo"), 2, y + 2, 51.9, 28);
    // The picture comes from the row, and Stretch fits it to the 51.9 x 28 area whatever its own
    // size.
    logo->FieldName = QStringLiteral("LOGOTIPO");
    logo->Stretch = true;
    auto* empresa = c.campo(QStringLiteral("Empresa"), 61.4, 3, 130, QStringLiteral("EMPRESA"), true);
    empresa->Font.Italic = true;
    empresa->Font.Size = 12;
    c.campo(QStringLiteral("EnderecoEmpresa"), 61.4, 10, 130, QStringLiteral("ENDERECO_EMPRESA"));
    c.campo(QStringLiteral("CidadeFoneEmpresa"), 61.4, 15, 130, QStringLiteral("CIDADE_FONE_EMPRESA"));
    c.campo(QStringLiteral("CnpjInscEmpresa"), 61.4, 20, 130, QStringLiteral("CNPJ_INSC_EMPRESA"))->Font.Italic = true;

    // 2: the emission date.
    c.rotulo(QStringLiteral("RotuloEmissao"), 2, 32, 30, QStringLiteral("DATA DE EMISSÃO:"), true);
    c.campo(QStringLiteral("DataEmissao"), 33, 32, 25, QStringLiteral("DATA_EMISSAO"), true, QStringLiteral("dd/mm/yyyy"));

    // 3: the value table.
    c.caixa(QStringLiteral("QuadroFatura"), 2, 38, 60, 16);
    c.rotulo(QStringLiteral("RotuloFatura"), 2, 39, 60, QStringLiteral("F A T U R A"), true)->TextAlignment = Alignment::Center;
    c.rotulo(QStringLiteral("RotuloValorFatura"), 4, 44, 28, QStringLiteral("Valor R$"));
    c.rotulo(QStringLiteral("RotuloNumeroFatura"), 36, 44, 24, QStringLiteral("Número"));
    // This is the invoice's total and repeats on each of its duplicatas: an invoice of 300,00
    // split into three titles of 100,00 shows 300,00 here and 100,00 in the next box.
    c.campo(QStringLiteral("ValorFatura"), 4, 49, 28, QStringLiteral("VALOR_FATURA"), false, kFormatoValor, Alignment::Right);
    c.campo(QStringLiteral("NumeroFatura"), 36, 49, 24, QStringLiteral("NUMERO_FATURA"));
    c.caixa(QStringLiteral("QuadroDuplicata"), 62, 38, 60, 16);
    c.rotulo(QStringLiteral("RotuloDuplicata"), 62, 39, 60, QStringLiteral("D U P L I C A T A"), true)->TextAlignment = Alignment::Center;
    c.rotulo(QStringLiteral("RotuloValorDuplicata"), 64, 44, 28, QStringLiteral("Valor R$"));
    c.rotulo(QStringLiteral("RotuloOrdemDuplicata"), 96, 44, 24, QStringLiteral("N° Ordem"));
    c.campo(QStringLiteral("ValorDuplicata"), 64, 49, 28, QStringLiteral("VALOR_DUPLICATA"), false, kFormatoValor, Alignment::Right);
    c.campo(QStringLiteral("NumeroDuplicata"), 96, 49, 24, QStringLiteral("NUMERO_DUPLICATA"));
    c.caixa(QStringLiteral("QuadroVencimento"), 122, 38, 30, 16);
    c.rotulo(QStringLiteral("RotuloVencimento"), 122, 39, 30, QStringLiteral("VENCIMENTO"), true)->TextAlignment = Alignment::Center;
    c.campo(QStringLiteral("DataVencimento"), 124, 47, 26, QStringLiteral("DATA_VENCIMENTO"), true, QStringLiteral("dd/mm/yyyy"),
            Alignment::Center);
    c.caixa(QStringLiteral("QuadroInstituicao"), 152, 38, 43, 16);
    // Only the caption is printed in this box; no field fills the rest of it.
    auto* instituicao = c.rotulo(QStringLiteral("RotuloInstituicao"), 153, 39, 41, QStringLiteral("Para uso da Instituição Financeira"));
    instituicao->Font.Size = 6;

    // 4: the discount.
    c.rotulo(QStringLiteral("RotuloDesconto"), 2, 56, 20, QStringLiteral("Desconto de "));
    // No condition hides this row, so it is laid out for a title without a discount as well.
    c.campo(QStringLiteral("Desconto"), 22, 56, 25, QStringLiteral("DESCONTO"), false, kFormatoValor, Alignment::Right);
    c.rotulo(QStringLiteral("RotuloAte"), 49, 56, 8, QStringLiteral("até"));
    c.campo(QStringLiteral("DataDesconto"), 57, 56, 25, QStringLiteral("DATA_DESCONTO"), false, QStringLiteral("dd/mm/yyyy"));

    // 5: the payer.
    c.caixa(QStringLiteral("QuadroSacado"), 2, 62, 193, 28);
    c.rotulo(QStringLiteral("RotuloSacado"), 4, 63, 25, QStringLiteral("Nome Sacado:"));
    c.campo(QStringLiteral("Sacado"), 30, 63, 160, QStringLiteral("SACADO"), true);
    c.rotulo(QStringLiteral("RotuloEndereco"), 4, 68, 25, QStringLiteral("Endereço:"));
    c.campo(QStringLiteral("Endereco"), 30, 68, 160, QStringLiteral("ENDERECO"), true);
    c.rotulo(QStringLiteral("RotuloMunicipio"), 4, 73, 25, QStringLiteral("Município:"));
    c.campo(QStringLiteral("Cidade"), 30, 73, 70, QStringLiteral("CIDADE"), true);
    c.rotulo(QStringLiteral("RotuloEstado"), 102, 73, 14, QStringLiteral("Estado:"));
    c.campo(QStringLiteral("Uf"), 116, 73, 12, QStringLiteral("UF"), true);
    c.rotulo(QStringLiteral("RotuloCep"), 132, 73, 10, QStringLiteral("Cep:"));
    c.campo(QStringLiteral("Cep"), 142, 73, 30, QStringLiteral("CEP"), true);
    c.rotulo(QStringLiteral("RotuloPraca"), 4, 78, 25, QStringLiteral("Praça Pagto.:"));
    // The place of payment is the payer's city: it reads the same CIDADE column as the row above
    // it, so a change to that column shows in both.
    c.campo(QStringLiteral("Praca"), 30, 78, 100, QStringLiteral("CIDADE"), true);
    c.rotulo(QStringLiteral("RotuloCnpj"), 4, 83, 25, QStringLiteral("Insc. CNPJ N°:"));
    c.campo(QStringLiteral("Cnpj"), 30, 83, 60, QStringLiteral("CNPJ"), true);
    c.rotulo(QStringLiteral("RotuloInscricao"), 102, 83, 26, QStringLiteral("Inscr. Est. N°:"));
    c.campo(QStringLiteral("InscricaoEstadual"), 128, 83, 50, QStringLiteral("INSCRICAO_ESTADUAL"), true);

    // 6: the amount in words.
    c.caixa(QStringLiteral("QuadroExtenso"), 2, 92, 193, 12);
    c.rotulo(QStringLiteral("RotuloValorPor"), 4, 93, 20, QStringLiteral("VALOR POR"), true);
    c.rotulo(QStringLiteral("RotuloExtenso"), 4, 98, 20, QStringLiteral("EXTENSO"), true);
    // Memos are added straight to the band, not through Copia, so y has to be added by hand;
    // without it the lower copy's text would fall on the upper one. The 10 mm height leaves room
    // for a long amount to wrap.
    auto* extenso = banda.Add<Memo>(QStringLiteral("ValorExtenso"), 26, y + 93, 167, 10);
    extenso->FieldName = QStringLiteral("VALOR_EXTENSO");
    extenso->Font.Size = 9;

    // 7: the acceptance text.
    auto* mensagem = banda.Add<Memo>(QStringLiteral("Mensagem"), 2, y + 106, 193, 9);
    // The wording is composed in the select, with the company's name inside it, so it is changed
    // there and not here.
    mensagem->FieldName = QStringLiteral("MENSAGEM");
    mensagem->Font.Size = 10;

    // 8 and 9: acceptance and signatures.
    c.rotulo(QStringLiteral("DataAceite"), 4, 117, 60, QStringLiteral("Em ______/_______/_______"));
    c.rotulo(QStringLiteral("RotuloDataAceite"), 14, 122, 40, QStringLiteral("Data do Aceite"));
    c.linha(QStringLiteral("LinhaSacado"), 70, 121, 60);
    c.rotulo(QStringLiteral("RotuloAssinaturaSacado"), 80, 122, 45, QStringLiteral("Assinatura do Sacado"));
    // The name ends at 118.5 and the line below is at 125, which leaves about 6.5 mm for the
    // signature.
    c.campo(QStringLiteral("EmpresaEmitente"), 136, 114, 58, QStringLiteral("EMPRESA"), true)->Font.Size = 8;
    c.linha(QStringLiteral("LinhaEmitente"), 136, 125, 58);
    c.rotulo(QStringLiteral("RotuloAssinaturaEmitente"), 145, 126, 45, QStringLiteral("Assinatura do emitente"));
    auto* v = c.rotulo(QStringLiteral("Via"), 170, 129, 25, via, true);
    v->TextAlignment = Alignment::Right;
}

} // namespace

// The final ORDER BY applies to the whole union, so it can only use the output aliases. Both
// selects come from the same template, which keeps their columns equal in number and order, as a
// union requires.
QString SqlDuplicata()
{
    return selectDuplicata(false) + QStringLiteral(" UNION ALL ") + selectDuplicata(true) +
           QStringLiteral(" ORDER BY SACADO, NUMERO_FATURA, DATA_VENCIMENTO");
}

std::unique_ptr<Report> RelatorioDuplicata(DataPipeline& duplicatas)
{
    auto r = std::make_unique<Report>();
    r->Name = QStringLiteral("ppRpDuplicata");
    r->Title = QStringLiteral("Duplicata");
    r->Page.Paper = PaperSize::A4;
    r->Page.LeftMargin = r->Page.TopMargin = r->Page.RightMargin = r->Page.BottomMargin = 6.35;
    r->PrintIfEmpty = false;
    // The report keeps the address of the pipeline, so the pipeline must live as long as the
    // report is used.
    r->Data = &duplicatas;
    // The margins leave 297 - 12.7 = 284.3 mm of height, enough for one band of 278.871 but not
    // for two, and this gives each title its own page. The lower copy ends at 140.229 + 133.6 =
    // 273.829, still inside the band.
    Band* detalhe = r->AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 278.871);
    montaCopia(*detalhe, 0, QStringLiteral("1ª Via"));
    montaCopia(*detalhe, DistanciaSegundaVia, QStringLiteral("2ª Via"));
    return r;
}

} // namespace torka::boletos::duplicata
