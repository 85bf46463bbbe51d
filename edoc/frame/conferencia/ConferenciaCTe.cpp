#include "edoc/frame/conferencia/ConferenciaCTe.h"

#include "platform/db/Field.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"


namespace torka::edoc {

namespace {

using namespace report;

const char* const kValoresFormatados[] = {"ICMS_BASE_CALCULO",     "ICMS_ALIQUOTA",          "ICMS_ALIQUOTA_REDUCAO",
                                          "ICMS_VALOR",            "VALOR_TOTAL_CARGA",      "CTESUB_VALOR_DOCUMENTO",
                                          "VALOR_PRESTACAO_SERV_RECEBER", "VALOR_PREST_SERVICO_TOTAL"};


struct Caneta {
    Band* b;
    Label* rotulo(const QString& nome, double x, double y, double w, const QString& texto, bool negrito = false, double fonte = kFonteConferencia)
    {
        return b->AddFixedLabel(nome, x, y, w, 4, texto, fonte, negrito);
    }
    DataText* campo(const QString& campo, double x, double y, double w, const QString& formato = {})
    {
        return b->AddFixedField(campo, x, y, w, 4, kFonteConferencia, false, formato);
    }
    // A caption and its field side by side.
    DataText* par(const QString& legenda, const QString& nomeCampo, double x, double y, double wLegenda, double wCampo)
    {
        rotulo(QStringLiteral("lbl") + nomeCampo, x, y, wLegenda, legenda, true);
        return campo(nomeCampo, x + wLegenda, y, wCampo);
    }
};

// The party blocks of the header: sender, addressee, expeditor, receiver and service taker.
void blocoParte(Caneta& c, const QString& titulo, const QString& prefixo, double x, double y)
{
    c.rotulo(QStringLiteral("lbl") + prefixo, x, y, 95, titulo, true, 8);
    c.campo(prefixo + QStringLiteral("_NOME"), x, y + 4, 95);
    c.par(QStringLiteral("CNPJ/CPF:"), prefixo + QStringLiteral("_DOCUMENTO"), x, y + 8, 16, 30);
    c.par(QStringLiteral("IE:"), prefixo + QStringLiteral("_IE"), x + 48, y + 8, 6, 40);
    c.campo(prefixo + QStringLiteral("_ENDERECO"), x, y + 12, 95);
    c.campo(prefixo + QStringLiteral("_MUNICIPIO"), x, y + 16, 60);
    c.par(QStringLiteral("Fone:"), prefixo + QStringLiteral("_FONE"), x + 60, y + 16, 8, 27);
    c.par(QStringLiteral("País:"), prefixo + QStringLiteral("_PAIS"), x, y + 20, 8, 50);
}

// The SQL of a party from its columns: name, CNPJ (else CPF), state registration, street with
// number, district, city with state, phone and country.
QString colunasParte(const QString& prefixo, const QString& nome, const QString& cnpj, const QString& cpf, const QString& ie,
                     const QString& rua, const QString& numero, const QString& bairro, const QString& cidade, const QString& uf,
                     const QString& fone, const QString& pais)
{
    return QStringLiteral("%2 %1_NOME, NVL(%3, %4) %1_DOCUMENTO, %5 %1_IE, "
                          "%6 || CASE WHEN %7 IS NOT NULL THEN ', ' || %7 END || CASE WHEN %8 IS NOT NULL THEN ' - ' || %8 END %1_ENDERECO, "
                          "%9 || CASE WHEN %10 IS NOT NULL THEN ' - ' || %10 END %1_MUNICIPIO, %11 %1_FONE, %12 %1_PAIS")
        .arg(prefixo, nome, cnpj, cpf, ie, rua, numero, bairro, cidade, uf, fone, pais);
}

} // namespace

QString SqlDacteConferencia()
{
    const QString nulo = QStringLiteral("NULL");
    QStringList colunas;
    colunas << colunasParte(QStringLiteral("EMITENTE"), QStringLiteral("L.EMITENTE_RAZAO_SOCIAL"), QStringLiteral("L.EMITENTE_CNPJ"), nulo,
                            QStringLiteral("L.EMITENTE_INSCRICAO_ESTADUAL"), QStringLiteral("L.EMITENTE_LOGRADOURO"),
                            QStringLiteral("L.EMITENTE_NUMERO"), QStringLiteral("L.EMITENTE_BAIRRO"), QStringLiteral("L.EMITENTE_CIDADE"),
                            QStringLiteral("L.EMITENTE_UF"), QStringLiteral("L.EMITENTE_FONE"), nulo)
            << colunasParte(QStringLiteral("REMETENTE"), QStringLiteral("L.REMETENTE_RAZAO_SOCIAL"), QStringLiteral("L.REMETENTE_CNPJ"),
                            QStringLiteral("L.REMETENTE_CPF"), QStringLiteral("L.REMETENTE_INSCRICAO_ESTADUAL"),
                            QStringLiteral("L.REMETENTE_LOGRADOURO"), QStringLiteral("L.REMETENTE_NUMERO"), QStringLiteral("L.REMETENTE_BAIRRO"),
                            QStringLiteral("L.REMETENTE_CIDADE"), QStringLiteral("L.REMETENTE_UF"), QStringLiteral("X.REMETENTE_FONE"),
                            QStringLiteral("X.REMETENTE_PAIS"))
            << colunasParte(QStringLiteral("DESTINATARIO"), QStringLiteral("L.DESTINATARIO_RAZAO_SOCIAL"), QStringLiteral("L.DESTINATARIO_CNPJ"),
                            QStringLiteral("L.DESTINATARIO_CPF"), QStringLiteral("L.DESTINATARIO_INSCRI_ESTADUAL"),
                            QStringLiteral("L.DESTINATARIO_LOGRADOURO"), QStringLiteral("L.DESTINATARIO_NUMERO"),
                            QStringLiteral("L.DESTINATARIO_BAIRRO"), QStringLiteral("L.DESTINATARIO_CIDADE"), QStringLiteral("L.DESTINATARIO_UF"),
                            QStringLiteral("X.DESTINATARIO_FONE"), QStringLiteral("X.DESTINATARIO_PAIS"))
            << colunasParte(QStringLiteral("EXPEDIDOR"), QStringLiteral("X.EXPEDIDOR_RAZAO_SOCIAL"), QStringLiteral("X.EXPEDIDOR_CNPJ"),
                            QStringLiteral("X.EXPEDIDOR_CPF"), QStringLiteral("L.EXPEDIDOR_INSCRICAO_ESTADUAL"),
                            QStringLiteral("X.EXPEDIDOR_ENDERECO"), QStringLiteral("X.EXPEDIDOR_NUMERO"), QStringLiteral("X.EXPEDIDOR_BAIRRO"),
                            QStringLiteral("X.EXPEDIDOR_CIDADE"), QStringLiteral("X.EXPEDIDOR_UF"), QStringLiteral("X.EXPEDIDOR_FONE"),
                            QStringLiteral("X.EXPEDIDOR_PAIS"))
            << colunasParte(QStringLiteral("RECEBEDOR"), QStringLiteral("X.RECEBEDOR_RAZAO_SOCIAL"), QStringLiteral("X.RECEBEDOR_CNPJ"),
                            QStringLiteral("X.RECEBEDOR_CPF"), QStringLiteral("L.RECEBEDOR_INSCRICAO_ESTADUAL"),
                            QStringLiteral("X.RECEBEDOR_ENDERECO"), QStringLiteral("X.RECEBEDOR_NUMERO"), QStringLiteral("X.RECEBEDOR_BAIRRO"),
                            QStringLiteral("X.RECEBEDOR_CIDADE"), QStringLiteral("X.RECEBEDOR_UF"), QStringLiteral("X.RECEBEDOR_FONE"),
                            QStringLiteral("X.RECEBEDOR_PAIS"))
            << colunasParte(QStringLiteral("TOMADOR"), QStringLiteral("X.TOMADOR_RAZAO_SOCIAL"), QStringLiteral("X.TOMADOR_CNPJ"),
                            QStringLiteral("X.TOMADOR_CPF"), QStringLiteral("L.TOMADOR_INSCRICAO_ESTADUAL"),
                            QStringLiteral("X.TOMADOR_LOGRADOURO"), QStringLiteral("X.TOMADOR_NUMERO"), QStringLiteral("X.TOMADOR_BAIRRO"),
                            QStringLiteral("X.TOMADOR_CIDADE"), QStringLiteral("X.TOMADOR_UF"), QStringLiteral("X.TOMADOR_TELEFONE"),
                            QStringLiteral("X.TOMADOR_PAIS"));
    return QStringLiteral(
               "SELECT C.ID_CTE, C.CODIGO_EMPRESA, C.NUMERO_DOCUMENTO, C.SERIE, NVL(L.MODELO_DOCUMENTO_FISCAL, '57') MODELO, "
               "C.DATA_EMISSAO, C.CHAVE_ACESSO, C.SITUACAO, C.OBSERVACOES_GERAIS, 'RODOVIÁRIO' MODAL_DESCRICAO, "
               "CASE L.TIPO_SERVICO WHEN 0 THEN 'NORMAL' WHEN 1 THEN 'SUBCONTRATAÇÃO' WHEN 2 THEN 'REDESPACHO' "
               "WHEN 3 THEN 'REDESPACHO INTERMEDIÁRIO' WHEN 4 THEN 'SERVIÇO VINCULADO A MULTIMODAL' END TIPO_SERVICO, "
               "L.CFOP || ' - ' || L.CFOP_DESCRICAO NATUREZA_PRESTACAO, "
               "L.CIDADE_INI_XMUN || ' - ' || L.CIDADE_INI_UF INICIO_PRESTACAO, L.CIDADE_FIM_XMUN || ' - ' || L.CIDADE_FIM_UF FIM_PRESTACAO, "
               "%1, "
               "L.PRODUTO_PREDOMINANTE, TO_NUMBER(L.VALOR_TOTAL_CARGA) VALOR_TOTAL_CARGA, "
               "(SELECT SUM(G.QUANTIDADE) FROM TORKA_FIS.CTE_CARGA G WHERE G.ID_CTE = C.ID_CTE AND G.CODIGO_UNIDADE_MEDIDA = '01') PESO_CARGA, "
               "(SELECT SUM(G.QUANTIDADE) FROM TORKA_FIS.CTE_CARGA G WHERE G.ID_CTE = C.ID_CTE AND G.CODIGO_UNIDADE_MEDIDA = '03') VOLUMES_CARGA, "
               "(SELECT MIN(S.NOME) FROM TORKA_FIS.CTE_SEGURO CS, TORKA_FIS.SEGURADORA S WHERE CS.ID_CTE = C.ID_CTE "
               "AND S.ID_SEGURADORA = CS.ID_SEGURADORA) SEGURADORA, "
               "(SELECT MIN(CASE CS.RESPONSAVEL_SEGURO WHEN 0 THEN 'REMETENTE' WHEN 1 THEN 'EXPEDIDOR' WHEN 2 THEN 'RECEBEDOR' "
               "WHEN 3 THEN 'DESTINATÁRIO' WHEN 4 THEN 'EMITENTE DO CT-E' WHEN 5 THEN 'TOMADOR DE SERVIÇO' END) "
               "FROM TORKA_FIS.CTE_SEGURO CS WHERE CS.ID_CTE = C.ID_CTE) RESPONSAVEL_SEGURO, "
               "(SELECT MIN(CS.NUMERO_AVERBACAO) FROM TORKA_FIS.CTE_SEGURO CS WHERE CS.ID_CTE = C.ID_CTE) NUMERO_AVERBACAO, "
               "L.ICMS_CST || CASE L.ICMS_CST WHEN '00' THEN ' - TRIBUTAÇÃO NORMAL DO ICMS' WHEN '20' THEN ' - COM REDUÇÃO DE BASE DE CÁLCULO' "
               "WHEN '40' THEN ' - ISENTA' WHEN '41' THEN ' - NÃO TRIBUTADA' WHEN '51' THEN ' - DIFERIDA' "
               "WHEN '60' THEN ' - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA' WHEN '90' THEN ' - OUTROS' END DESCRICAO_CST, "
               "TO_NUMBER(L.ICMS_BASE_CALCULO) ICMS_BASE_CALCULO, TO_NUMBER(L.ICMS_ALIQUOTA) ICMS_ALIQUOTA, "
               "TO_NUMBER(L.ICMS_ALIQUOTA_REDUCAO) ICMS_ALIQUOTA_REDUCAO, TO_NUMBER(L.ICMS_VALOR) ICMS_VALOR, "
               "CASE WHEN L.ICMS_CST = '60' THEN TO_NUMBER(L.ICMS_VALOR) END ICMS_ST, "
               "TO_NUMBER(X.CTESUB_VALOR_DOCUMENTO) CTESUB_VALOR_DOCUMENTO, "
               "TO_NUMBER(L.VALOR_PRESTACAO_SERV_RECEBER) VALOR_PRESTACAO_SERV_RECEBER, "
               "C.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_PREST_SERVICO_TOTAL "
               "FROM TORKA_FIS.CTE C "
               "LEFT JOIN TORKA_FIS.CTE_LEIAUTE L ON L.ID_CTE = C.ID_CTE "
               "LEFT JOIN TORKA_FIS.CTE_LEIAUTE_COMPLEMENTAR X ON X.ID_CTE = C.ID_CTE "
               "WHERE C.ID_CTE IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = CASE WHEN :manual = 0 THEN 5 ELSE 25 END) "
               "ORDER BY C.ID_CTE")
        .arg(colunas.join(QStringLiteral(", ")));
}

QString SqlDocDacte()
{
    return QStringLiteral(
        "SELECT CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL THEN 'CHAVE: ' || D.NFE_CHAVE_ACESSO || ' NF ' || "
        "SUBSTR(D.NFE_CHAVE_ACESSO, 26, 9) END DESC_DOC_NFE, "
        "CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL THEN 'NFe' ELSE 'NF' END TP_DOC, X.RETIRADA_CNPJ, "
        "D.SERIE || '/' || D.NUMERO DESC_NF, D.NFE_CHAVE_ACESSO "
        "FROM TORKA_FIS.CTE_DOCUMENTO D LEFT JOIN TORKA_FIS.CTE_LEIAUTE_COMPLEMENTAR X ON X.ID_CTE = D.ID_CTE "
        "WHERE D.ID_CTE = :ID_CTE ORDER BY D.ID_CTE_DOCUMENTO");
}

QString SqlServicoDacte()
{
    // TARIFA: over the cargo rows in kilograms (the quantity in tonnes) and in tonnes, the
    // CT-e's total of its components divided by the quantity; a row without unit or quantity
    // adds nothing.
    return QStringLiteral(
        "SELECT NOME, VALOR, UNIDADE, ALIQUOTA FROM ("
        "SELECT 1 GRUPO, S.ID_CTE_SERVICO_COMPONENTE ORDEM, M.NOME_MATERIAL NOME, S.VALOR, '01' UNIDADE, 0 ALIQUOTA "
        "FROM TORKA_FIS.CTE_SERVICO_COMPONENTE S "
        "JOIN TORKA_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE "
        "LEFT JOIN TORKA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = T.CODIGO_MATERIAL WHERE S.ID_CTE = :ID_CTE "
        "UNION ALL "
        "SELECT 2 GRUPO, 0 ORDEM, 'TARIFA' NOME, NVL((SELECT SUM(CASE WHEN NVL(G.QUANTIDADE, 0) = 0 THEN 0 "
        "WHEN G.CODIGO_UNIDADE_MEDIDA = '01' THEN NVL(TOT.VALOR, 0) / (G.QUANTIDADE / 1000) "
        "ELSE NVL(TOT.VALOR, 0) / G.QUANTIDADE END) "
        "FROM TORKA_FIS.CTE_CARGA G, (SELECT SUM(S2.VALOR) VALOR FROM TORKA_FIS.CTE_SERVICO_COMPONENTE S2 WHERE S2.ID_CTE = :ID_CTE) TOT "
        "WHERE G.ID_CTE = :ID_CTE AND G.CODIGO_UNIDADE_MEDIDA IN ('01', '02')), 0) VALOR, '01' UNIDADE, 0 ALIQUOTA FROM DUAL"
        ") ORDER BY GRUPO, ORDEM");
}

void FormataDacteConferencia(db::Dataset& q)
{
    for (const char* nome : kValoresFormatados)
        if (db::Field* f = q.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
}

LinhaDocumentoDacte RegraLinhaDocumentoDacte(const QString& chaveNFe)
{
    LinhaDocumentoDacte l;
    l.chave = !chaveNFe.trimmed().isEmpty();
    l.descricao = !l.chave;
    return l;
}

ConferenciaCTe::ConferenciaCTe(bool manual) : manual_(manual)
{
    Q_DacteConferencia.Name = QStringLiteral("Q_DacteConferencia");
    Q_DacteConferencia.SQL().SetText(SqlDacteConferencia());
    Q_DacteConferencia.AfterOpen = [](db::Dataset& q) { FormataDacteConferencia(q); };
    Q_DocDacte.Name = QStringLiteral("Q_DocDacte");
    Q_DocDacte.SQL().SetText(SqlDocDacte());
    Q_ServicoDacte.Name = QStringLiteral("Q_ServicoDacte");
    Q_ServicoDacte.SQL().SetText(SqlServicoDacte());
    Q_ServicoDacte.AfterOpen = [](db::Dataset& q) {
        if (db::Field* f = q.FindField(QStringLiteral("VALOR")))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
    };
}

ConferenciaCTe::~ConferenciaCTe() = default;

bool ConferenciaCTe::abre()
{
    Q_DacteConferencia.Close();
    Q_DacteConferencia.ParamByName(QStringLiteral("manual")).SetAsInteger(manual_ ? 1 : 0);
    Q_DacteConferencia.Open();
    return !Q_DacteConferencia.IsEmpty();
}

void ConferenciaCTe::monta()
{
    relatorio_ = std::make_unique<Report>();
    Report& r = *relatorio_;
    r.Name = manual_ ? QStringLiteral("ppRCT") : QStringLiteral("DacteConferencia");
    r.Title = QStringLiteral("DACTE - Conferência");
    r.Page.Paper = PaperSize::A4;
    r.Page.LeftMargin = r.Page.TopMargin = r.Page.RightMargin = r.Page.BottomMargin = kMargemConferencia;
    r.PrintIfEmpty = false;
    ppDacte_ = std::make_unique<DatasetPipeline>(Q_DacteConferencia);
    ppDocumentos_ = std::make_unique<DatasetPipeline>(Q_DocDacte);
    ppServicos_ = std::make_unique<DatasetPipeline>(Q_ServicoDacte);
    r.Data = ppDacte_.get();

    // Every sheet names its CT-e in the label, numbered per CT-e once the run is laid out.
    Band* pagina = r.AddBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand7"), 5);
    Caneta cp{pagina};
    cp.rotulo(QStringLiteral("lblFolha"), 170, 0, 8, QStringLiteral("FL"), true);
    Label* folha = cp.rotulo(QStringLiteral("ppLabelPagina"), 178, 0, 16, QString(), true);
    pagina->BeforePrint = [this, folha](Band&, bool&) {
        folha->Caption = Q_DacteConferencia.Eof() ? QString() : Q_DacteConferencia.FieldByName(QStringLiteral("ID_CTE")).AsString();
    };

    Group& g = r.AddGroup(QStringLiteral("ID_CTE"), QStringLiteral("ppHeaderBand1"), 170, QStringLiteral("ppGroupFooterBand1"), 30);
    g.NewPage = true;
    Caneta c{g.Header};
    Image* logo = g.Header->Add<Image>(QStringLiteral("ppImageDacte"), 0, 0, 30, 18);
    logo->Stretch = true;
    c.rotulo(QStringLiteral("lblDacte"), 35, 0, 40, QStringLiteral("DACTE"), true, 12);
    c.rotulo(QStringLiteral("lblDocumentoAuxiliar"), 35, 6, 100, QStringLiteral("Documento Auxiliar de Conhecimento Transporte Eletrônico"));
    c.rotulo(QStringLiteral("lblModal"), 140, 0, 54, QStringLiteral("MODAL"), true);
    c.campo(QStringLiteral("MODAL_DESCRICAO"), 140, 4, 54);
    c.par(QStringLiteral("Modelo"), QStringLiteral("MODELO"), 35, 11, 12, 10);
    c.par(QStringLiteral("Série"), QStringLiteral("SERIE"), 60, 11, 10, 10);
    c.par(QStringLiteral("Número"), QStringLiteral("NUMERO_DOCUMENTO"), 82, 11, 14, 20);
    c.par(QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO"), 120, 11, 14, 40)->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    c.par(QStringLiteral("Chave de acesso"), QStringLiteral("CHAVE_ACESSO"), 35, 15, 24, 100);
    c.campo(QStringLiteral("EMITENTE_NOME"), 0, 20, 120);
    c.par(QStringLiteral("CNPJ:"), QStringLiteral("EMITENTE_DOCUMENTO"), 0, 24, 10, 35);
    c.par(QStringLiteral("IE:"), QStringLiteral("EMITENTE_IE"), 48, 24, 6, 35);
    c.campo(QStringLiteral("EMITENTE_ENDERECO"), 0, 28, 120);
    c.campo(QStringLiteral("EMITENTE_MUNICIPIO"), 0, 32, 80);
    c.par(QStringLiteral("Fone:"), QStringLiteral("EMITENTE_FONE"), 80, 32, 8, 30);
    c.par(QStringLiteral("Tipo do serviço:"), QStringLiteral("TIPO_SERVICO"), 120, 20, 24, 50);
    c.par(QStringLiteral("CFOP - natureza:"), QStringLiteral("NATUREZA_PRESTACAO"), 0, 37, 24, 100);
    c.par(QStringLiteral("Início da prestação:"), QStringLiteral("INICIO_PRESTACAO"), 0, 41, 28, 65);
    c.par(QStringLiteral("Término da prestação:"), QStringLiteral("FIM_PRESTACAO"), 97, 41, 30, 65);
    blocoParte(c, QStringLiteral("REMETENTE"), QStringLiteral("REMETENTE"), 0, 47);
    blocoParte(c, QStringLiteral("DESTINATÁRIO"), QStringLiteral("DESTINATARIO"), 99, 47);
    blocoParte(c, QStringLiteral("EXPEDIDOR"), QStringLiteral("EXPEDIDOR"), 0, 73);
    blocoParte(c, QStringLiteral("RECEBEDOR"), QStringLiteral("RECEBEDOR"), 99, 73);
    blocoParte(c, QStringLiteral("TOMADOR DO SERVIÇO"), QStringLiteral("TOMADOR"), 0, 99);
    c.par(QStringLiteral("Produto predominante:"), QStringLiteral("PRODUTO_PREDOMINANTE"), 0, 125, 32, 70);
    c.par(QStringLiteral("Valor total da carga:"), QStringLiteral("VALOR_TOTAL_CARGA"), 104, 125, 30, 30);
    c.par(QStringLiteral("Peso (kg):"), QStringLiteral("PESO_CARGA"), 0, 129, 16, 30)->DisplayFormat = QStringLiteral("#,0.000");
    c.par(QStringLiteral("Volumes:"), QStringLiteral("VOLUMES_CARGA"), 50, 129, 14, 30)->DisplayFormat = QStringLiteral("#,0.000");
    c.par(QStringLiteral("Seguradora:"), QStringLiteral("SEGURADORA"), 0, 134, 18, 70);
    c.par(QStringLiteral("Responsável:"), QStringLiteral("RESPONSAVEL_SEGURO"), 90, 134, 20, 40);
    c.par(QStringLiteral("Averbação:"), QStringLiteral("NUMERO_AVERBACAO"), 0, 138, 16, 60);
    c.rotulo(QStringLiteral("lblImpostos"), 0, 143, 100, QStringLiteral("INFORMAÇÕES RELATIVAS AO IMPOSTO"), true);
    c.par(QStringLiteral("Situação tributária:"), QStringLiteral("DESCRICAO_CST"), 0, 147, 28, 140);
    const struct {
        const char* legenda;
        const char* campo;
        double x, y;
    } valores[] = {{"Base de cálculo:", "ICMS_BASE_CALCULO", 0, 151},
                   {"Alíq. ICMS:", "ICMS_ALIQUOTA", 65, 151},
                   {"Valor ICMS:", "ICMS_VALOR", 130, 151},
                   {"% Red. BC:", "ICMS_ALIQUOTA_REDUCAO", 0, 155},
                   {"ICMS ST:", "ICMS_ST", 65, 155},
                   {"Valor a receber:", "VALOR_PRESTACAO_SERV_RECEBER", 130, 155},
                   {"Valor total do serviço:", "VALOR_PREST_SERVICO_TOTAL", 0, 159},
                   {"Valor do CT-e substituído:", "CTESUB_VALOR_DOCUMENTO", 65, 159}};
    for (const auto& v : valores)
        c.par(QString::fromUtf8(v.legenda), QString::fromLatin1(v.campo), v.x, v.y, 32, 30);
    c.rotulo(QStringLiteral("lblComponentes"), 0, 165, 100, QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"), true);
    g.Header->BeforePrint = [this, logo](Band&, bool&) {
        CarregaLogotipoUmaVez(*logo);
        const Variant id = Q_DacteConferencia.FieldByName(QStringLiteral("ID_CTE")).Value();
        for (db::Query* q : {&Q_DocDacte, &Q_ServicoDacte}) {
            q->Close();
            q->ParamByName(QStringLiteral("ID_CTE")).SetValue(id);
            q->Open();
        }
    };

    Band* servicos = r.AddBand(BandKind::SubDetail, QStringLiteral("ppDetailBand5"), 4);
    servicos->Data = ppServicos_.get();
    Caneta cs{servicos};
    cs.campo(QStringLiteral("NOME"), 0, 0, 80);
    cs.campo(QStringLiteral("VALOR"), 82, 0, 30);

    // The captions of the documents carried: a sub-detail over one record, once per CT-e.
    Band* tituloDocumentos = r.AddBand(BandKind::SubDetail, QStringLiteral("ppDetailBand7"), 6);
    ppUmaLinha_ = std::make_unique<RecordPipeline>(QStringList{QStringLiteral("LINHA")});
    static_cast<RecordPipeline*>(ppUmaLinha_.get())->AddRecord({Variant(1)});
    tituloDocumentos->Data = ppUmaLinha_.get();
    Caneta ct{tituloDocumentos};
    ct.rotulo(QStringLiteral("lblDocumentos"), 0, 1, 100, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), true);

    Band* documentos = r.AddBand(BandKind::SubDetail, QStringLiteral("ppDetailBand6"), 4);
    documentos->Data = ppDocumentos_.get();
    Caneta cd{documentos};
    cd.campo(QStringLiteral("TP_DOC"), 0, 0, 10);
    DataText* chave = cd.campo(QStringLiteral("DESC_DOC_NFE"), 12, 0, 150);
    chave->Name = QStringLiteral("ppDBChave");
    DataText* descricao = cd.campo(QStringLiteral("DESC_NF"), 12, 0, 40);
    descricao->Name = QStringLiteral("ppDBDocumentoDescricao");
    DataText* cpf = cd.campo(QStringLiteral("RETIRADA_CNPJ"), 54, 0, 40);
    cpf->Name = QStringLiteral("ppDBcpfEmitente");
    documentos->BeforePrint = [this, chave, descricao, cpf](Band&, bool&) {
        const LinhaDocumentoDacte l = RegraLinhaDocumentoDacte(Q_DocDacte.FieldByName(QStringLiteral("NFE_CHAVE_ACESSO")).AsString());
        descricao->Enabled = cpf->Enabled = l.descricao;
        chave->Enabled = l.chave;
    };

    Caneta co{g.Footer};
    co.rotulo(QStringLiteral("lblObservacoes"), 0, 2, 100, QStringLiteral("OBSERVAÇÕES GERAIS"), true);
    Memo* obs = g.Footer->Add<Memo>(QStringLiteral("ppDBObservacoes"), 0, 6, 194, 20);
    obs->FieldName = QStringLiteral("OBSERVACOES_GERAIS");
    obs->Data = ppDacte_.get();
    obs->Font.Size = kFonteConferencia;
}

report::Report& ConferenciaCTe::prepara()
{
    monta();
    PreparedReport paginas = relatorio_->Prepare();
    NumeraFolhasPorDocumento(paginas, QStringLiteral("ppLabelPagina"));
    relatorio_->FixedPages = std::make_shared<const PreparedReport>(std::move(paginas));
    return *relatorio_;
}

void ImprimeConferenciaCTe(bool manual, bool naTela, const SaidaConferencia& saida)
{
    ConferenciaCTe conferencia(manual);
    if (!conferencia.abre())
        return;
    report::Report& r = conferencia.prepara();
    (naTela ? saida.visualiza : saida.imprime)(r);
}

} // namespace torka::edoc
