#include "finance/boletos/preprinted/DuplicatasPreImpressas.h"

#include "core/U_Rotinas.h"
#include "finance/boletos/preprinted/MarcacaoImpressos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Extenso.h"
#include "platform/values/Format.h"

namespace torka::boletos::preimpresso {

namespace {

QString campoOstrevina(const db::Dataset& d, const char* coluna)
{
    return d.FieldByName(QString::fromLatin1(coluna)).AsString();
}

double numeroOstrevina(const db::Dataset& d, const char* coluna)
{
    const db::Field& f = d.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0.0 : f.AsFloat();
}

QString digitosDoDocumento(const QString& documento)
{
    QString digitos;
    for (const QChar c : documento)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    if (digitos.isEmpty())
        throw Exception(QStringLiteral("O documento do cliente (\"%1\") não tem dígitos: corrija o CPF/CNPJ no "
                                       "cadastro do cliente.").arg(documento));
    return digitos;
}

// The digits right-aligned in width (a longer text keeps its last digits, as a number
// read and zero-padded would lose none: it is shown whole).
QString comZeros(const QString& digitos, int largura)
{
    QString d = digitos;
    while (d.size() > 1 && d.front() == u'0')
        d.remove(0, 1);
    return d.size() >= largura ? d : QString(largura - d.size(), u'0') + d;
}

QString semAcentosMaiusculo(const QString& texto) { return RemoveAcentos(texto).toUpper(); }

const QString sqlTitulosOstrevina = QStringLiteral(
    "SELECT titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao, "
    "DECODE(ec.impressao_vencimento_fat, 'O', titulo.data_vencimento_original, titulo.data_vencimento) data_vencimento, "
    "titulo.valor, titulo.desconto, titulo.data_desconto, ec.descricao descricao_especie_cobranca, "
    "cli.razao_social, cli.endereco || DECODE(cli.numero, NULL, NULL, ', ' || cli.numero) ENDERECO, cli.cep, cli.cgc, "
    "cli.tipo_pessoa, cli.inscricao_estadual, "
    "cli.endereco_cobranca || DECODE(cli.numero_cobranca, NULL, NULL, ', ' || cli.numero_cobranca) || "
    "DECODE(cli.cep_cobranca, NULL, NULL, ' - CEP.' || cli.cep_cobranca) || "
    "DECODE(cli.cidade_cobranca, NULL, NULL, ' - ' || cli.cidade_cobranca) || "
    "DECODE(cli.uf_cobranca, NULL, NULL, '-' || cli.uf_cobranca) praca_pagamento, "
    "NVL(cli.bairro_cobranca, NVL(cli.bairro, ' - ')) bairro_cobranca, cli.cidade descricao, cli.uf, "
    "DECODE(rep.codigo_representante, NULL, NULL, rep.codigo_representante || ' - ' || rep.razao_social) representante, "
    "DECODE(b.codigo_banco, NULL, NULL, b.codigo_banco || ' - ' || b.nome) banco, titulo.abatimento, "
    "(SELECT TO_CHAR(MAX(ns.data_saida), 'DD') FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER rt, TORKA_MAT.NOTA_SAIDA ns "
    "  WHERE rt.sequencial_titulo_receber = titulo.sequencial_titulo_receber "
    "  AND ns.sequencial_nota_saida = rt.sequencial_nota_saida) nota_dia_saida "
    "FROM TORKA_FIN.TITULO_RECEBER titulo "
    "JOIN TORKA_FIN.CLIENTE cli ON cli.codigo_cliente = titulo.codigo_cliente "
    "JOIN TORKA_FIN.ESPECIE_COBRANCA ec ON ec.id_especie_cobranca = titulo.id_especie_cobranca "
    "LEFT JOIN TORKA_FIN.REPRESENTANTE rep ON rep.codigo_representante = titulo.codigo_representante "
    "LEFT JOIN TORKA_FIN.BANCO b ON b.codigo_banco = titulo.codigo_banco "
    "WHERE titulo.data_baixa IS NULL "
    "AND titulo.sequencial_titulo_receber IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 2) "
    "ORDER BY titulo.sequencial_titulo_receber");

const QString sqlObservacoesOstrevina = QStringLiteral(
    "SELECT id_titulo_receber_observacao, sequencial_titulo_receber, observacao1, observacao2, observacao3, "
    "observacao4 FROM TORKA_FIN.TITULO_RECEBER_OBSERVACAO "
    "WHERE sequencial_titulo_receber = :sequencial_titulo_receber ORDER BY id_titulo_receber_observacao");

// The commercial agreement of a title: a rebate instruction and an order item with a
// contractual discount.
const QString sqlAcordoOstrevina = QStringLiteral(
    "SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM TORKA_FIN.INSTRUCAO_TITULO it "
    "  JOIN TORKA_FIN.INSTRUCAO_COBRANCA ic ON ic.id_instrucao_cobranca = it.id_instrucao_cobranca "
    "  WHERE it.sequencial_titulo_receber = :titulo AND ic.campo_modificacao = 'A') "
    "AND EXISTS (SELECT 1 FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER rt "
    "  JOIN TORKA_VEN.PEDIDO pe ON pe.sequencial_pedido = rt.sequencial_pedido "
    "  JOIN TORKA_VEN.ITEM_PEDIDO ip ON ip.sequencial_pedido = pe.sequencial_pedido "
    "  WHERE rt.sequencial_titulo_receber = :titulo AND ip.desconto_contratual > 0)");

// The rural property of the point-of-sale sale the title comes from.
const QString sqlPropriedadeOstrevina = QStringLiteral(
    "SELECT pr.inscricao_produtor, pr.endereco, pr.cidade, pr.cep, pr.uf "
    "FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER rt "
    "JOIN TORKA_FIN.VENDA_PDV v ON v.id_venda_pdv = rt.id_venda_pdv "
    "JOIN TORKA_COOP.PROPRIEDADE_RURAL pr ON pr.id_propriedade_rural = v.id_propriedade_rural "
    "WHERE rt.sequencial_titulo_receber = :titulo");

QString textoAcordo(double titulo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sqlAcordoOstrevina);
    q.ParamByName(QStringLiteral("titulo")).SetAsFloat(titulo);
    q.Open();
    return q.Eof() ? QString() : QStringLiteral("REF. ACORDO COMERCIAL");
}

// What the property gives of its address and registration (a value it leaves empty stays
// the client's).
struct PropriedadeRural {
    QString InscricaoProdutor, Endereco, Cidade, Cep, Uf;
};

PropriedadeRural propriedadeDoTitulo(db::Query& q, double titulo)
{
    q.Close();
    q.ParamByName(QStringLiteral("titulo")).SetAsFloat(titulo);
    q.Open();
    PropriedadeRural p;
    if (!q.Eof()) {
        p.InscricaoProdutor = campoOstrevina(q, "inscricao_produtor").trimmed();
        p.Endereco = campoOstrevina(q, "endereco").trimmed();
        p.Cidade = campoOstrevina(q, "cidade").trimmed();
        p.Cep = campoOstrevina(q, "cep").trimmed();
        p.Uf = campoOstrevina(q, "uf").trimmed();
    }
    q.Close();
    return p;
}

QString ouDoCliente(const QString& daPropriedade, const QString& doCliente)
{
    return daPropriedade.isEmpty() ? doCliente : daPropriedade;
}

void perguntaCondicoes(FormImpressaoDuplicata& form)
{
    if (form.CondicoesPerguntadas)
        return;
    const QString resposta = ui::InputBox(QStringLiteral("Condições Especiais"), QString(), QStringLiteral("5,00%"));
    if (resposta.simplified().remove(u' ').isEmpty())
        form.CondicoesEspeciais.clear();
    else
        form.CondicoesEspeciais = QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %1 AO MES").arg(resposta);
    form.CondicoesPerguntadas = true;
}

void imprimeTituloOstrevina(FormImpressaoDuplicata& form, const db::Dataset& t, const QString& acordo,
                            const PropriedadeRural& rural)
{
    TRDprint& p = *form.Impressora;
    const db::Field& emissaoCampo = t.FieldByName(QStringLiteral("data_emissao"));
    const DateTime emissao = emissaoCampo.IsNull() ? DateTime() : emissaoCampo.AsDateTime();
    const QString mes = MesExtenso(int(StrToInt(FormatDateTime(QStringLiteral("m"), emissao)))).toUpper();
    const QString ano = FormatDateTime(QStringLiteral("yyyy"), emissao);
    p.Imp(7, 56, FormatDateTime(QStringLiteral("dd"), emissao) + QStringLiteral(" DE ") + mes + QStringLiteral(" DE ") + ano);
    p.Imp(9, 7, mes);
    p.Imp(9, 22, ano);

    const QString numero = campoOstrevina(t, "numero_titulo");
    const double valor = numeroOstrevina(t, "valor");
    p.ImpF(11, 29, numero, Comp17);
    p.Imp(11, 38, QStringLiteral("R$"));
    p.Imp(11, 41, FormatFloat(QStringLiteral(",0.00"), valor).rightJustified(10));
    p.ImpF(11, 53, numero, Comp17);
    const db::Field& vencimentoCampo = t.FieldByName(QStringLiteral("data_vencimento"));
    const QString vencimentoTexto = vencimentoCampo.IsNull() ? QString() : DateToStr(vencimentoCampo.AsDateTime());
    const QString vencimento = !emissaoCampo.IsNull() && vencimentoTexto == DateToStr(emissao)
                                   ? QStringLiteral("C/Apresen.")
                                   : vencimentoTexto;
    p.ImpF(11, 62, vencimento, Comp12);

    const double abatimento = numeroOstrevina(t, "abatimento");
    const double desconto = numeroOstrevina(t, "desconto");
    if (abatimento > 0) {
        p.ImpF(13, 36, QStringLiteral("R$ ") + FormatFloat(QStringLiteral(",0.00"), abatimento) + u' ' + acordo, Comp17);
    } else if (desconto > 0) {
        p.Imp(13, 38, FormatFloat(QStringLiteral(",0.00"), desconto));
        const db::Field& dataDesconto = t.FieldByName(QStringLiteral("data_desconto"));
        if (!dataDesconto.IsNull())
            p.Imp(13, 60, DateToStr(dataDesconto.AsDateTime()));
    }
    if (!form.CondicoesEspeciais.isEmpty())
        p.ImpF(14, 38, form.CondicoesEspeciais, Comp17);

    p.Imp(15, 39, campoOstrevina(t, "razao_social"));
    p.Imp(16, 39, ouDoCliente(rural.Endereco, campoOstrevina(t, "ENDERECO")));
    p.Imp(17, 39, ouDoCliente(rural.Cidade, campoOstrevina(t, "descricao")));
    p.ImpF(17, 66, ouDoCliente(rural.Cep, campoOstrevina(t, "cep")), Comp17);
    p.ImpF(17, 77, ouDoCliente(rural.Uf, campoOstrevina(t, "uf")) + u' ', Comp17);
    p.ImpF(18, 39, campoOstrevina(t, "praca_pagamento").left(70), Comp17);
    p.ImpF(19, 39, campoOstrevina(t, "bairro_cobranca").left(50), Comp17);
    const QString cgc = campoOstrevina(t, "CGC");
    p.ImpF(20, 39, campoOstrevina(t, "Tipo_Pessoa") == u"J" ? FormataCNPJ(cgc) : FormataCPF(cgc), Comp17);
    p.ImpF(20, 66, ouDoCliente(rural.InscricaoProdutor, campoOstrevina(t, "inscricao_estadual")), Comp17);

    form.Extenso = (ValorPorExtenso(Currency::fromDouble(valor)) + u' ' + QString(135, u'*')).trimmed();
    form.Extenso1 = semAcentosMaiusculo(form.Extenso.mid(0, 43));
    form.Extenso2 = semAcentosMaiusculo(form.Extenso.mid(43, 43));
    form.Extenso3 = semAcentosMaiusculo(form.Extenso.mid(86, 43));
    p.Imp(22, 38, form.Extenso1);
    p.Imp(23, 38, form.Extenso2);
    p.Imp(24, 38, form.Extenso3);

    const QString dia = campoOstrevina(t, "nota_dia_saida");
    if (!dia.trimmed().isEmpty())
        p.Imp(31, 29, dia);
    p.Imp(32, 29, campoOstrevina(t, "descricao_especie_cobranca"));
    p.Imp(33, 29, (QStringLiteral("REPRESENTANTE.: ") + campoOstrevina(t, "representante")).left(52));

    if (form.Q_Observacao) {
        db::Query& o = *form.Q_Observacao;
        o.Close();
        o.ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(numeroOstrevina(t, "sequencial_titulo_receber"));
        o.Open();
        int n = 0;
        for (; !o.Eof(); o.Next(), ++n) {
            const int linha = 13 + n;
            p.Imp(linha, 2, campoOstrevina(o, "Observacao1"));
            p.Imp(linha, 5, campoOstrevina(o, "observacao2"));
            p.Imp(linha, 13, campoOstrevina(o, "observacao3"));
            p.Imp(linha, 17, FormatFloat(QStringLiteral("0.00"), numeroOstrevina(o, "observacao4")).rightJustified(10));
        }
        o.Close();
    }
}

} // namespace

QString FormataCPF(const QString& documento)
{
    const QString d = comZeros(digitosDoDocumento(documento), 11);
    return d.left(d.size() - 8) + u'.' + d.mid(d.size() - 8, 3) + u'.' + d.mid(d.size() - 5, 3) + u'-' + d.right(2);
}

QString FormataCNPJ(const QString& documento)
{
    const QString d = comZeros(digitosDoDocumento(documento), 14);
    return d.left(d.size() - 12) + u'.' + d.mid(d.size() - 12, 3) + u'.' + d.mid(d.size() - 9, 3) + u'/' +
           d.mid(d.size() - 6, 4) + u'-' + d.right(2);
}

void ImpressaoDuplicataOstrevina(FormImpressaoDuplicata& Form)
{
    if (!Form.Q_Duplicata || !Form.Impressora)
        throw Exception(QStringLiteral("A tela de impressão de duplicatas não tem a consulta ou a impressora."));
    perguntaCondicoes(Form);
    Form.Q_Duplicata->Close();
    Form.Q_Duplicata->SQL().SetText(sqlTitulosOstrevina);
    Form.Q_Duplicata->Open();
    Form.Q_Duplicata->First();
    if (Form.Q_Observacao) {
        Form.Q_Observacao->Close();
        Form.Q_Observacao->SQL().SetText(sqlObservacoesOstrevina);
    }
    // The rural-property query lives for this call only.
    db::Query propriedade(QStringLiteral("Data_Base"));
    propriedade.SQL().SetText(sqlPropriedadeOstrevina);
    for (; !Form.Q_Duplicata->Eof(); Form.Q_Duplicata->Next()) {
        TRDprint& p = *Form.Impressora;
        const double titulo = numeroOstrevina(*Form.Q_Duplicata, "sequencial_titulo_receber");
        p.Abrir();
        const QString acordo = textoAcordo(titulo);
        const PropriedadeRural rural = propriedadeDoTitulo(propriedade, titulo);
        imprimeTituloOstrevina(Form, *Form.Q_Duplicata, acordo, rural);
        if (!p.Setup())
            continue;   // not sent: the title stays "G"
        p.Fechar();
        MarcaDuplicatasImpressas({numeroOstrevina(*Form.Q_Duplicata, "sequencial_titulo_receber")});
    }
}

} // namespace torka::boletos::preimpresso
