// The Ravex trip of a load, from four statements: the header (load, company,
// its city, the sales region, the company parameters, and, where they exist,
// driver and weighing), the deliveries (the approved invoices of the load set's
// orders grouped by delivery place, or by client for orders without one), each
// delivery's invoices and each invoice's items.
//
// The load set is the load itself when it has no transshipment loads, together
// with the transshipment loads whose master it is: a load that has them is
// represented by them. Date-times go out as UTC values equal to the database's,
// without a zone conversion; a date without value as the zero date-time (30
// December 1899).
#include "integrations/soap/U_IntegracaoMonitoramento.h"

#include "core/U_TORKA.h"
#include "platform/db/Query.h"
#include "platform/net/soap/SoapRegistry.h"
#include "platform/values/Format.h"

#include <QMap>

namespace torka::integrations::soap {

using namespace net::soap;

namespace {

const QString kConjuntoCargas = QStringLiteral(
    "(SELECT rs.sequencial_romaneio FROM torka_ven.romaneio rs "
    "WHERE (rs.sequencial_romaneio = :romaneio AND NVL(rs.possui_romaneio_transbordo, 0) = 0) "
    "OR (rs.sequencial_romaneio_mestre = :romaneio AND rs.transbordo_carga = 1))");

XsDateTime DataHora(const db::Field& f)
{
    const QDateTime value = (f.IsNull() ? DateTime() : f.AsDateTime()).toQDateTime();
    return XsDateTime{value.date(), QTime(value.time().hour(), value.time().minute(), value.time().second()),
                      value.time().msec() * 1000000, 0};
}

DateTime DataOuZero(const db::Field& f) { return f.IsNull() ? DateTime() : f.AsDateTime(); }

XsDateTime DataHora(DateTime value)
{
    const QDateTime q = value.toQDateTime();
    return XsDateTime{q.date(), QTime(q.time().hour(), q.time().minute(), q.time().second()), q.time().msec() * 1000000, 0};
}

// A column's number as an xs:decimal (0 without value).
Decimal Numero(const db::Field& f) { return Decimal::FromText(WriteDouble(f.IsNull() ? 0.0 : f.AsFloat())); }
Decimal Numero(double value) { return Decimal::FromText(WriteDouble(value)); }

// A sum rounded to one place, as the text "0.0" gives it, with "." as separator.
Decimal UmaCasa(double value)
{
    return Decimal::FromText(FormatFloat(QStringLiteral("0.0"), value).replace(formatSettings().decimalSeparator, u'.'));
}

QString Texto(db::Query& q, const char* column) { return q.FieldByName(QString::fromLatin1(column)).AsString(); }

// One delivery: the group's values (the highest of its rows) and its keys.
struct Entrega {
    double sequencia = 0;
    QString codigo, referencia, endereco, bairro, cidade;
    double latitude = 0, longitude = 0;
    double localEntrega = 0;  // 0: the client's own delivery
    double cliente = 0;
};

template <typename T> void Maior(T& atual, const T& valor, bool primeiro) { if (primeiro || atual < valor) atual = valor; }

void PreencheItens(SoapObject& nota, double sequencialNota, DateTime agora)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT isp.quantidade, isp.valor_unitario, isp.peso, pr.codigo_produto, pr.descricao, um.descricao AS unidade, "
        "s.data_producao, s.data_validade, s.peso_lotes, s.tara_lotes, s.tara_embalagens, s.peso_embarcado "
        "FROM torka_ven.item_saida_produto isp "
        "JOIN torka_ven.produto pr ON pr.sequencial_produto = isp.sequencial_produto "
        "LEFT JOIN torka_mat.unidade_medida um ON um.codigo_unidade_medida = NVL(isp.unidade_medida, pr.unidade_medida) "
        "LEFT JOIN (SELECT ip.sequencial_produto, MIN(le.data_producao) AS data_producao, "
        "  MIN(le.data_validade) AS data_validade, SUM(NVL(ipl.peso, 0)) AS peso_lotes, SUM(ipl.tara_total) AS tara_lotes, "
        "  SUM(NVL(ipl.quantidade, 0) * (NVL(p2.embalagem_individual, 0) + NVL(em.peso, 0) + NVL(p2.embalagem_coletiva, 0))) "
        "    AS tara_embalagens, "
        "  SUM(CASE WHEN ip.modo_embarque = 'B' THEN NVL(ip.quantidade_peso_bruto, 0) "
        "    ELSE NVL(ip.quantidade_peso, 0) + CASE WHEN p2.tipo_classificacao = 'CCO' THEN 0 "
        "      ELSE (NVL(p2.embalagem_individual, 0) * NVL(ip.quantidade_embalagem, 0) + NVL(em.peso, 0) "
        "        + NVL(p2.tara_producao, 0)) * NVL(ip.quantidade_faturar, 0) END END) AS peso_embarcado "
        "  FROM torka_ven.item_pedido ip "
        "  JOIN torka_ven.produto p2 ON p2.sequencial_produto = ip.sequencial_produto "
        "  LEFT JOIN torka_ven.embalagem em ON em.sequencial_embalagem = ip.sequencial_embalagem "
        "  LEFT JOIN torka_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido "
        "  LEFT JOIN torka_pcp.lote_entrada le ON le.sequencial_lote_entrada = ipl.sequencial_lote_entrada "
        "  WHERE ip.sequencial_pedido = (SELECT ns.sequencial_pedido FROM torka_mat.nota_saida ns "
        "    WHERE ns.sequencial_nota_saida = :nota) "
        "  GROUP BY ip.sequencial_produto) s ON s.sequencial_produto = isp.sequencial_produto "
        "WHERE isp.sequencial_nota_saida = :nota AND isp.situacao = 'I' "
        "ORDER BY isp.sequencial_item_saida"));
    q.ParamByName(QStringLiteral("nota")).SetAsFloat(sequencialNota);
    q.Open();
    int linha = 0;
    for (; !q.Eof(); q.Next()) {
        SoapObject& item = nota.New("Itens");
        // A byte on the wire: the 256th item is 0 again.
        item.Set("Sequencia", qint32(++linha % 256));
        item.Set("Codigo", Texto(q, "codigo_produto"));
        item.Set("Descricao", Texto(q, "descricao"));
        item.Set("Unidade", Texto(q, "unidade"));
        item.Set("Quantidade", Numero(q.FieldByName(QStringLiteral("quantidade"))));
        item.Set("ValorUnitario", Numero(q.FieldByName(QStringLiteral("valor_unitario"))));
        item.Set("PesoUnitario", Numero(q.FieldByName(QStringLiteral("peso"))));
        item.Set("PesoTotalLiquido", Numero(q.FieldByName(QStringLiteral("peso"))));
        const double pesoLotes = q.FieldByName(QStringLiteral("peso_lotes")).AsFloat();
        double bruto;
        if (pesoLotes == 0) {
            bruto = q.FieldByName(QStringLiteral("peso_embarcado")).AsFloat();
        } else {
            const db::Field& tara = q.FieldByName(QStringLiteral("tara_lotes"));
            bruto = (tara.IsNull() ? q.FieldByName(QStringLiteral("tara_embalagens")).AsFloat() : tara.AsFloat()) + pesoLotes;
        }
        item.Set("PesoTotalBruto", Numero(bruto));
        item.Set("PesoLiquidoUnitario", Numero(0.0));
        item.Set("CubagemUnitaria", Numero(0.0));
        item.Set("Lote", QStringLiteral(" "));
        const DateTime validade = DataOuZero(q.FieldByName(QStringLiteral("data_validade")));
        item.Set("FabricadoEm", DataHora(q.FieldByName(QStringLiteral("data_producao"))));
        item.Set("ValidoAte", DataHora(validade));
        item.Set("DiasValidade", qint32(Trunc(validade - agora)));
    }
}

// The delivery's invoices; adds their weights and values to the delivery's sums and their values to the trip's.
void PreencheNotas(SoapObject& entrega, const Entrega& e, double romaneio, DateTime agora, double& pesoEntrega,
                   double& valorEntrega, double& valorViagem)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT ns.sequencial_nota_saida, ns.nota_saida, ns.serie, ns.data_saida, ns.peso_bruto, ns.peso_liquido, "
        "ns.valor_total, ns.observacoes_corpo, ns.observacoes_adicionais, pd.ordem_carregamento, pd.data_entrega, "
        "pd.codigo_representante, cl.razao_social, rep.razao_social AS nome_representante, rep.fone AS fone_representante, "
        "rep.e_mail AS email_representante "
        "FROM torka_mat.nota_saida ns "
        "JOIN torka_ven.pedido pd ON pd.sequencial_pedido = ns.sequencial_pedido "
        "JOIN torka_fin.cliente cl ON cl.codigo_cliente = pd.codigo_cliente "
        "JOIN torka_fin.representante rep ON rep.codigo_representante = pd.codigo_representante "
        "WHERE ns.situacao = 'I' AND ns.sequencial_romaneio IN ") + kConjuntoCargas + QStringLiteral(
        " AND ((:local_entrega > 0 AND pd.sequencial_local_entrega = :local_entrega) "
        "  OR (:local_entrega = 0 AND pd.sequencial_local_entrega IS NULL AND pd.codigo_cliente = :cliente)) "
        "ORDER BY pd.ordem_carregamento, ns.nota_saida"));
    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(romaneio);
    q.ParamByName(QStringLiteral("local_entrega")).SetAsFloat(e.localEntrega);
    q.ParamByName(QStringLiteral("cliente")).SetAsFloat(e.cliente);
    q.Open();
    // The estimate of every invoice: the latest delivery date (else exit date) of the statement's rows.
    DateTime estimativa;
    bool primeira = true;
    for (; !q.Eof(); q.Next()) {
        const db::Field& entregaData = q.FieldByName(QStringLiteral("data_entrega"));
        Maior(estimativa, entregaData.IsNull() ? DataOuZero(q.FieldByName(QStringLiteral("data_saida"))) : entregaData.AsDateTime(),
              primeira);
        primeira = false;
    }
    q.First();
    for (; !q.Eof(); q.Next()) {
        SoapObject& nota = entrega.New("NotasFiscais");
        nota.Set("Sequencia", qint32(q.FieldByName(QStringLiteral("ordem_carregamento")).AsInteger()));
        nota.Set("Numero", Texto(q, "nota_saida"));
        nota.Set("Serie", qint32(q.FieldByName(QStringLiteral("serie")).AsInteger()));
        nota.Set("TipoOperacao", QStringLiteral("E"));
        nota.Set("Referencia", Texto(q, "razao_social"));
        nota.Set("EstimativaInicio", DataHora(estimativa));
        nota.Set("EstimativaFim", DataHora(estimativa));
        nota.Set("Peso", Numero(q.FieldByName(QStringLiteral("peso_bruto"))));
        nota.Set("PesoLiquido", Numero(q.FieldByName(QStringLiteral("peso_liquido"))));
        nota.Set("Cubagem", Numero(0.0));
        nota.Set("Valor", Numero(q.FieldByName(QStringLiteral("valor_total"))));
        nota.Set("Observacoes", Texto(q, "observacoes_corpo") + u' ' + Texto(q, "observacoes_adicionais"));
        nota.Set("CodigoVendedor", Texto(q, "codigo_representante"));
        nota.Set("NomeVendedor", Texto(q, "nome_representante"));
        nota.Set("FoneVendedor", Texto(q, "fone_representante"));
        nota.Set("EmailVendedor", Texto(q, "email_representante"));
        for (const char* branco : {"CodigoPromotor", "CodigoSupervisor", "CodigoGerente", "NomePromotor", "NomeSupervisor",
                                   "NomeGerente", "FonePromotor", "FoneSupervisor", "FoneGerente", "EmailPromotor",
                                   "EmailSupervisor", "EmailGerente"})
            nota.Set(branco, QStringLiteral(" "));
        nota.Set("DivisaoEmpresarial", qint32(1));
        PreencheItens(nota, q.FieldByName(QStringLiteral("sequencial_nota_saida")).AsFloat(), agora);
        pesoEntrega += q.FieldByName(QStringLiteral("peso_bruto")).AsFloat();
        valorEntrega += q.FieldByName(QStringLiteral("valor_total")).AsFloat();
        valorViagem += q.FieldByName(QStringLiteral("valor_total")).AsFloat();
    }
}

// The deliveries of the load set, in ascending order of their loading order, with their estimate.
std::vector<Entrega> LeEntregas(double romaneio, DateTime& estimativa)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT pd.sequencial_local_entrega, pd.codigo_cliente, pd.ordem_carregamento, pd.data_entrega, ns.data_saida, "
        "cl.razao_social, cl.cgc, cl.endereco, cl.numero, cl.bairro, cl.cidade, cl.latitude, cl.longitude, "
        "le.codigo_local, le.endereco AS endereco_local, le.numero AS numero_local, le.bairro AS bairro_local, "
        "le.cidade AS cidade_local, le.latitude AS latitude_local, le.longitude AS longitude_local "
        "FROM torka_mat.nota_saida ns "
        "JOIN torka_ven.pedido pd ON pd.sequencial_pedido = ns.sequencial_pedido "
        "JOIN torka_fin.cliente cl ON cl.codigo_cliente = pd.codigo_cliente "
        "LEFT JOIN torka_fin.local_entrega le ON le.sequencial_local_entrega = pd.sequencial_local_entrega "
        "WHERE ns.situacao = 'I' AND pd.sequencial_romaneio IN ") + kConjuntoCargas);
    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(romaneio);
    q.Open();
    QMap<QString, Entrega> grupos;
    std::vector<QString> ordem;
    bool primeira = true;
    for (; !q.Eof(); q.Next()) {
        const bool local = !q.FieldByName(QStringLiteral("sequencial_local_entrega")).IsNull();
        const QString cliente = Texto(q, "codigo_cliente");
        const QString chave = local ? Texto(q, "sequencial_local_entrega") : QStringLiteral("C") + cliente;
        const char* const sufixo = local ? "_local" : "";
        const auto coluna = [&q, sufixo](const char* nome) -> const db::Field& {
            return q.FieldByName(QString::fromLatin1(nome) + QString::fromLatin1(sufixo));
        };
        Entrega linha;
        linha.codigo = local ? Texto(q, "codigo_local") : Texto(q, "cgc");
        linha.endereco = coluna("endereco").AsString() + u' ' + coluna("numero").AsString();
        linha.bairro = coluna("bairro").AsString();
        linha.cidade = coluna("cidade").AsString();
        linha.latitude = coluna("latitude").IsNull() ? 0 : coluna("latitude").AsFloat();
        linha.longitude = coluna("longitude").IsNull() ? 0 : coluna("longitude").AsFloat();
        linha.referencia = Texto(q, "razao_social");
        linha.sequencia = q.FieldByName(QStringLiteral("ordem_carregamento")).AsFloat();
        linha.cliente = q.FieldByName(QStringLiteral("codigo_cliente")).AsFloat();
        linha.localEntrega = local ? q.FieldByName(QStringLiteral("sequencial_local_entrega")).AsFloat() : 0;
        const db::Field& data = q.FieldByName(QStringLiteral("data_entrega"));
        Maior(estimativa, data.IsNull() ? DataOuZero(q.FieldByName(QStringLiteral("data_saida"))) : data.AsDateTime(), primeira);
        primeira = false;

        const bool nova = !grupos.contains(chave);
        Entrega& g = grupos[chave];
        if (nova)
            ordem.push_back(chave);
        Maior(g.sequencia, linha.sequencia, nova);
        Maior(g.codigo, linha.codigo, nova);
        Maior(g.referencia, linha.referencia, nova);
        Maior(g.endereco, linha.endereco, nova);
        Maior(g.bairro, linha.bairro, nova);
        Maior(g.cidade, linha.cidade, nova);
        Maior(g.latitude, linha.latitude, nova);
        Maior(g.longitude, linha.longitude, nova);
        Maior(g.cliente, linha.cliente, nova);
        Maior(g.localEntrega, linha.localEntrega, nova);
    }
    std::vector<Entrega> entregas;
    for (const QString& chave : ordem)
        entregas.push_back(grupos.value(chave));
    std::stable_sort(entregas.begin(), entregas.end(), [](const Entrega& a, const Entrega& b) { return a.sequencia < b.sequencia; });
    return entregas;
}

// The header's fields; false when the statement returns no row.
bool PreencheCabecalho(SoapObject& viagem, double romaneio)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT r.sequencial_romaneio, r.sequencial_transportadora, r.sequencial_regiao_venda, r.placa_veiculo, e.cgc, "
        "ci.codigo_municipio_ibge, rv.nome AS nome_regiao, p.temperatura_minima, p.temperatura_maxima, p.tipo_monitoramento, "
        "f.nome AS nome_motorista, en.fone AS fone_motorista, pe.peso_bruto "
        "FROM torka_ven.romaneio r "
        "JOIN torka_fis.empresa e ON e.codigo_empresa = r.codigo_empresa "
        "JOIN torka_fin.cep c ON c.cep = e.cep "
        "JOIN torka_fin.cidade ci ON ci.id_cidade = c.codigo_cidade "
        "JOIN torka_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda "
        "JOIN torka_ven.parametros p ON p.codigo_empresa = r.codigo_empresa "
        "LEFT JOIN torka_rh.funcionario f ON f.codigo_funcionario = r.codigo_motorista "
        "LEFT JOIN torka_ven.entidade en ON en.id_entidade = f.id_entidade "
        "LEFT JOIN torka_pec.pesagem pe ON pe.id_pesagem = r.id_pesagem "
        "WHERE r.sequencial_romaneio = :romaneio"));
    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(romaneio);
    q.Open();
    if (q.IsEmpty())
        return false;
    viagem.Set("Identificador", Texto(q, "sequencial_romaneio"));
    for (const char* zero : {"IdCliente", "IdEmbarcador", "IdUnidade", "IdCooperativa"})
        viagem.Set(zero, qint32(0));
    viagem.Set("CNPJUnidade", Texto(q, "cgc"));
    viagem.Set("IdTransportadora", qint32(q.FieldByName(QStringLiteral("sequencial_transportadora")).AsInteger()));
    viagem.Set("CodigoOrigem", Texto(q, "codigo_municipio_ibge"));
    for (const char* branco : {"Origem", "Produto", "Observacoes"})
        viagem.Set(branco, QStringLiteral(" "));
    viagem.Set("CodigoDestino", Texto(q, "sequencial_regiao_venda"));
    viagem.Set("Destino", Texto(q, "nome_regiao"));
    viagem.Set("TemperaturaMinima", qint32(q.FieldByName(QStringLiteral("temperatura_minima")).AsInteger()));
    viagem.Set("TemperaturaMaxima", qint32(q.FieldByName(QStringLiteral("temperatura_maxima")).AsInteger()));
    viagem.Set("Motorista", Texto(q, "nome_motorista"));
    viagem.Set("Placa", Texto(q, "placa_veiculo"));
    viagem.Set("FoneMotorista", Texto(q, "fone_motorista"));
    viagem.Set("Tipo", Texto(q, "tipo_monitoramento"));
    viagem.Set("Peso", Numero(q.FieldByName(QStringLiteral("peso_bruto"))));
    viagem.Set("Cubagem", Numero(0.0));
    viagem.Set("ViagemPrioritaria", qint32(0));
    return true;
}

} // namespace

void PreencheViagemMonitoramento(SoapObject& viagem, double sequencialRomaneio)
{
    if (!PreencheCabecalho(viagem, sequencialRomaneio))
        return;
    const DateTime agora = DataServidor();
    DateTime estimativa;
    const std::vector<Entrega> entregas = LeEntregas(sequencialRomaneio, estimativa);
    ObjectList lista;
    double valorViagem = 0;
    DateTime inicio, fim;  // the zero date-time: not yet set
    for (const Entrega& e : entregas) {
        auto entrega = std::make_unique<SoapObject>(*viagem.type().fieldClass(viagem.FieldIndex("Entregas")));
        entrega->Set("Sequencia", qint32(e.sequencia));
        entrega->Set("Codigo", e.codigo);
        entrega->Set("Referencia", e.referencia);
        entrega->Set("Latitude", Numero(e.latitude));
        entrega->Set("Longitude", Numero(e.longitude));
        entrega->Set("EstimativaInicio", DataHora(estimativa));
        entrega->Set("EstimativaFim", DataHora(estimativa));
        entrega->Set("Cubagem", Numero(0.0));
        entrega->Set("Endereco", e.endereco);
        entrega->Set("Bairro", e.bairro);
        entrega->Set("Cidade", e.cidade);
        entrega->Set("NotasFiscais", ObjectList());  // present even without invoices
        double peso = 0, valor = 0;
        PreencheNotas(*entrega, e, sequencialRomaneio, agora, peso, valor, valorViagem);
        entrega->Set("Valor", UmaCasa(valor));
        entrega->Set("Peso", UmaCasa(peso));
        if (inicio.days() == 0 || estimativa < inicio)
            inicio = estimativa;
        if (fim.days() == 0 || estimativa > fim)
            fim = estimativa;
        lista.push_back(std::move(entrega));
    }
    viagem.Set("Entregas", std::move(lista));
    viagem.Set("Valor", UmaCasa(valorViagem));
    viagem.Set("EstimativaInicio", DataHora(inicio));
    viagem.Set("EstimativaFim", DataHora(fim));
}

} // namespace torka::integrations::soap
