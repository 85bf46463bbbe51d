// The rules of what a client buys and how it is served: order categories checked when they
// change, at most one default price table, sections and SIF restrictions, label models and the
// export layouts of the client row, the point-of-sale export lock and cancel, the CNAE codes
// behind the final-consumer flag (the client row's unsaved edits kept), contacts, the map view,
// the coordinate keys and the attachments.
#include "FilhasFixture.h"

#include "registry/entities/clients/details/ComercialCliente.h"
#include "registry/entities/clients/details/ContatosCliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/PdvCliente.h"

namespace torka::registry::testing {
namespace {

// The rows of a search statement, first column, one line.
QString Linhas(const QString& sql)
{
    // Uses the editors' own database connection, so rows written but not yet confirmed affect the
    // result. The search tests rely on this.
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next())
        linhas << q.Fields(0).AsString();
    // No rows give an empty string, which is why the tests compare an exhausted search with
    // QString().
    return linhas.join(u',');
}

TEST_F(FilhasTest, CategoriaVerificadaQuandoMudaEPesquisaSoAsQueFaltam)
{
    CategoriasCliente categorias(*entidade);
    categorias.lista.Abre(500);
    // With an empty list there is nothing to confirm: the message appears instead of the question.
    dialogs.ExpectMessage(QStringLiteral("Não existe nenhum registro para ser excluído!"));
    categorias.Exclui();
    categorias.lista.Novo();
    F(categorias.lista, "SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(52);
    dialogs.ExpectMessage(QStringLiteral("Atenção! Esta categoria está desativada!"));
    // Category 52 is inactive. The row stays in edit, so the next line corrects the code on the
    // same row.
    EXPECT_EQ(Grava(categorias.lista), QStringLiteral("<abort>"));
    F(categorias.lista, "SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(51);
    categorias.CategoriaSaida();
    EXPECT_EQ(F(categorias.lista, "DESCRICAO").AsString(), QStringLiteral("VENDA"));
    F(categorias.lista, "DEFAULT").SetAsInteger(1);
    ASSERT_EQ(Grava(categorias.lista), QString());
    EXPECT_EQ(F(categorias.lista, "DESCRICAO_DEFAULT").AsString(), QStringLiteral("Sim"));
    EXPECT_EQ(Linhas(categorias.Pesquisa()), QString()) << "51 is the client's, 52 inactive";
    // A category deactivated since is not checked again while it stays the row's.
    entidade->Confirma();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 51"));
    entidade->GaranteTransacao();
    categorias.lista.q.Edit();
    // Changes the default mark and leaves category 51 alone, so the now inactive category is not
    // refused.
    F(categorias.lista, "DEFAULT").SetAsInteger(0);
    EXPECT_EQ(Grava(categorias.lista), QString());
    // The description is "Sim" for 1 and null for 0, not "Não".
    EXPECT_TRUE(F(categorias.lista, "DESCRICAO_DEFAULT").IsNull());
}

TEST_F(FilhasTest, PrimeiraTabelaEPadraoEUmaSoPadrao)
{
    // The client type's own price table blocks maintenance here; the message names the type by
    // number and description. With the flag off, the result is empty and the type's values do not
    // matter.
    const auto padrao = TabelasPrecoCliente::TipoUsaTabelaPadrao(true, QStringLiteral("3"), QStringLiteral("REDE"));
    ASSERT_TRUE(padrao.has_value());
    EXPECT_EQ(padrao->mensagem, QStringLiteral("Atenção! O Tipo deste cliente utiliza Tabela de Preço Padrão, favor realizar a "
                                               "manutenção no Tipo de Cliente  3 - REDE"));
    EXPECT_FALSE(TabelasPrecoCliente::TipoUsaTabelaPadrao(false, {}, {}).has_value());
    Semeia(QStringLiteral("INSERT INTO TORKA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, "
                          "DESCRICAO) VALUES (83, 20, 1, 'TABELA VINTE')"));
    TabelasPrecoCliente tabelas(*entidade);
    tabelas.lista.Abre(500);
    // The argument narrows the search: number 10 appears once with it and twice without it. A
    // table number is therefore not unique, and the links store the table's sequence.
    EXPECT_EQ(Linhas(tabelas.Pesquisa(true)), QStringLiteral("10,20"));
    EXPECT_EQ(Linhas(tabelas.Pesquisa(false)), QStringLiteral("10,10,20"));
    // The number 10 is resolved to table 81. As the first link of the client, it gets the default
    // mark by itself.
    tabelas.Adiciona(Variant(10), false);
    tabelas.Adiciona(Variant(20), true);
    ASSERT_EQ(tabelas.lista.q.RecordCount(), 2);
    EXPECT_EQ(F(tabelas.lista, "PADRAO").AsInteger(), 1) << "the first table, 81, is the default";
    EXPECT_EQ(F(tabelas.lista, "SEQUENCIAL_TABELA_PRECO").AsInteger(), 81);
    tabelas.lista.q.Last();
    EXPECT_EQ(F(tabelas.lista, "PADRAO").AsInteger(), 0);
    dialogs.ExpectMessage(QStringLiteral("Atenção! Marque somente uma tabela de preço como padrão!"));
    // The current row is the second table while 81 still holds the mark, so the change is refused
    // and the row's value stays 0.
    EXPECT_EQ(Grava([&] { tabelas.MarcaPadrao(true); }), QStringLiteral("<abort>"));
    EXPECT_EQ(F(tabelas.lista, "PADRAO").AsInteger(), 0);
    // Unticking the old default first lets another be the default.
    tabelas.lista.q.First();
    // The order matters: with the mark of 81 removed, no default is left and the second table can
    // take it.
    tabelas.MarcaPadrao(false);
    tabelas.lista.q.Last();
    tabelas.MarcaPadrao(true);
    dialogs.ExpectMessage(QString::fromUtf8(kExcluirRegistro), ui::mrYes);
    // Deletes the current row, which is the last table and the default at this moment.
    tabelas.Exclui();
    ASSERT_TRUE(entidade->Confirma());
    // One link is left with a sum of 0: deleting the default does not pass the mark to the
    // remaining table.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(PADRAO) FROM TORKA_FIN.CLIENTE_TABELA_PRECO")),
              QStringLiteral("1 0"));
}

TEST_F(FilhasTest, SecaoPrecisaDeSecaoETabelaENaoAbreSegundaLinhaVazia)
{
    SecoesCliente secoes(*entidade);
    secoes.lista.Abre(500);
    secoes.Adiciona();
    // The second call finds the first row still blank and replaces it. The count stays 0 because a
    // row being inserted is not counted yet.
    secoes.Adiciona();
    EXPECT_EQ(secoes.lista.q.RecordCount(), 0) << "the first blank row was dropped: one new row only";
    F(secoes.lista, "ID_SECAO_COMERCIAL").SetAsInteger(71);
    secoes.SecaoSaida();
    // The section alone is not enough; the write aborts and the row waits for its table.
    EXPECT_EQ(Grava(secoes.lista), QStringLiteral("<abort>"));
    F(secoes.lista, "NUMERO_TABELA").SetAsInteger(10);
    secoes.TabelaSaida();
    EXPECT_EQ(F(secoes.lista, "DESCRICAO_TABELA").AsString(), QStringLiteral("TABELA DEZ"));
    // Writing the row resolves table number 10 to its sequence, 81, which is the value checked
    // next.
    ASSERT_EQ(Grava(secoes.lista), QString());
    EXPECT_EQ(F(secoes.lista, "SEQUENCIAL_TABELA_PRECO").AsInteger(), 81) << "the current company's table 10";
}

TEST_F(FilhasTest, RestricaoSifDeUmaLinhaNovaGravaALinhaPrimeiro)
{
    LinhasCliente linhas(*entidade);
    linhas.lista.Abre(500);
    linhas.lista.Novo();
    F(linhas.lista, "CODIGO_LINHA").SetAsInteger(300);
    dialogs.ExpectMessage(QStringLiteral("Linha não cadastrada!"));
    EXPECT_EQ(Grava([&] { linhas.LinhaSaida(); }), QStringLiteral("<abort>"));
    F(linhas.lista, "CODIGO_LINHA").SetAsInteger(100);
    linhas.LinhaSaida();
    // The user types the line's code, 100, while the row refers to the line by its key, 61.
    EXPECT_EQ(F(linhas.lista, "SEQUENCIAL_LINHA").AsInteger(), 61);
    EXPECT_EQ(Linhas(linhas.Pesquisa()), QStringLiteral("100,200"));
    // A restriction needs the key of its line, so the pending line is written before the
    // restriction row is opened. This is why 100 disappears from the search.
    linhas.AdicionaRestricao();
    EXPECT_EQ(Linhas(linhas.Pesquisa()), QStringLiteral("200")) << "the line was saved first";
    EXPECT_EQ(F(linhas.restricoes, "ID_LINHA_CLIENTE").AsFloat(), F(linhas.lista, "ID_LINHA_CLIENTE").AsFloat());
    dialogs.ExpectMessage(QStringLiteral("Atenção! É necessário informar o Código SIF."));
    EXPECT_EQ(Grava(linhas.restricoes), QStringLiteral("<abort>"));
    // Plant 4507 is entered before 1234 on purpose: the list later shows "1234, 4507", in order of
    // number and not of entry.
    F(linhas.restricoes, "CODIGO_SIF").SetAsInteger(4507);
    ASSERT_EQ(Grava(linhas.restricoes), QString());
    linhas.AdicionaRestricao();
    F(linhas.restricoes, "CODIGO_SIF").SetAsInteger(1234);
    ASSERT_EQ(Grava(linhas.restricoes), QString());
    ASSERT_EQ(Grava(linhas.lista), QString());
    // SIF_BLOQUEADO is read with the list, so the list is opened again to pick up the
    // restrictions.
    linhas.lista.Abre(500);
    EXPECT_EQ(F(linhas.lista, "SIF_BLOQUEADO").AsString(), QStringLiteral("1234, 4507"));
    linhas.AbreRestricoes();
    // Deletes the current restriction, the first after opening. That is 4507, although the joined
    // text begins with 1234.
    linhas.ExcluiRestricao();
    linhas.lista.Abre(500);
    EXPECT_EQ(F(linhas.lista, "SIF_BLOQUEADO").AsString(), QStringLiteral("1234")) << "the first plant, 4507, deleted";
}

TEST_F(FilhasTest, EtiquetasELayoutsDoCliente)
{
    EtiquetasCliente etiquetas(*entidade);
    etiquetas.lista.Abre(500);
    EXPECT_EQ(Linhas(etiquetas.Pesquisa()), QStringLiteral("1")) << "active label layouts only";
    etiquetas.Adiciona(Variant(1));
    EXPECT_EQ(F(etiquetas.lista, "DESCRICAO").AsString(), QStringLiteral("ETIQUETA CAIXA"));
    // Layout 1 now belongs to the client and drops out of the search, which leaves nothing to
    // offer.
    EXPECT_EQ(Linhas(etiquetas.Pesquisa()), QString());
    db::Query& c = cliente->qryCliente;
    c.Edit();
    // Puts the value in the client row, then runs the rule for leaving that field. The result is
    // empty when accepted and "<abort>" when refused.
    const auto saida = [&](void (*regra)(db::Query&), const char* campo, const Variant& valor) {
        c.FieldByName(QLatin1String(campo)).SetValue(valor);
        return Grava([&] { regra(c); });
    };
    dialogs.ExpectMessage(QStringLiteral("Layout (9) inexistente! Por favor, verifique!"));
    EXPECT_EQ(saida(LayoutEtiquetaSaida, "LAYOUT_ETQ_CLIENTE_EXPEDICAO", Variant(9)), QStringLiteral("<abort>"));
    dialogs.ExpectMessage(QStringLiteral("O Layout (2) encontra-se inativo! Por favor, verifique! "));
    // Layout 2 exists but is inactive, so it gets another message than the missing 9.
    EXPECT_EQ(saida(LayoutEtiquetaSaida, "LAYOUT_ETQ_CLIENTE_EXPEDICAO", Variant(2)), QStringLiteral("<abort>"));
    // Layout 3 was not among those the label search offered, yet it is accepted when typed in.
    EXPECT_EQ(saida(LayoutEtiquetaSaida, "LAYOUT_ETQ_CLIENTE_EXPEDICAO", Variant(3)), QString()) << "any destination";
    EXPECT_EQ(c.FieldByName(QStringLiteral("LAYOUT_ETQ_CLIENTE_DESCRICAO")).AsString(), QStringLiteral("NOTA"));
    dialogs.ExpectMessage(QStringLiteral("O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o "
                                         "Cadastro de Layout Arquivo Expedição/Recepção!"));
    EXPECT_EQ(saida(LayoutExpedicaoSaida, "ID_LAYOUT_ARQUIVO_EXP_REC", Variant(2)), QStringLiteral("<abort>"));
    // A refused export layout is also cleared from the row, so the wrong number cannot be saved
    // with the client.
    EXPECT_TRUE(c.FieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC")).IsNull());
    dialogs.ExpectMessage(QStringLiteral("O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de "
                                         "Layout Arquivo Expedição/Recepção!"));
    // Three different refusals are told apart: 2 has the wrong type, 3 is not active and 8 does
    // not exist.
    EXPECT_EQ(saida(LayoutExpedicaoSaida, "ID_LAYOUT_ARQUIVO_EXP_REC", Variant(3)), QStringLiteral("<abort>"));
    dialogs.ExpectMessage(QStringLiteral("O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!"));
    EXPECT_EQ(saida(LayoutExpedicaoSaida, "ID_LAYOUT_ARQUIVO_EXP_REC", Variant(8)), QStringLiteral("<abort>"));
    EXPECT_EQ(saida(LayoutExpedicaoSaida, "ID_LAYOUT_ARQUIVO_EXP_REC", Variant(1)), QString());
    EXPECT_EQ(saida(ArquivoFaturamentoSaida, "ID_ARQUIVO_FATURAMENTO", Variant(5)), QString()) << "accepted without name";
    EXPECT_TRUE(c.FieldByName(QStringLiteral("DESCRICAO_ARQUIVO_FATURAMENTO")).IsNull());
}

TEST_F(FilhasTest, ExportacaoPdvTravadaQuandoIntegradaECanceladaNaTransacaoQuandoNao)
{
    db::Query& c = cliente->qryCliente;
    c.Edit();
    c.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("EDITADO"));
    // Switching the option off returns false and brings the discount for these sales to 0.
    EXPECT_FALSE(HabilitaDesabilitaECF(*cliente, false));
    EXPECT_EQ(c.FieldByName(QStringLiteral("DESCONTO_VENDA_ECF")).AsFloat(), 0.0);
    // Besides answering yes, this cancels the pending exports in the open transaction. The client
    // row stays in edit with its unsaved text.
    ASSERT_TRUE(PermiteDesabilitarECF(*cliente));
    EXPECT_EQ(c.FieldByName(QStringLiteral("OBSERVACAO")).AsString(), QStringLiteral("EDITADO")) << "unsaved edits kept";
    const QString pontos = QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.TABELA_EXPORTAR_PONTO_VENDA WHERE "
                                          "USUARIO_CANCELAMENTO = 'JOAO' AND DATA_CANCELAMENTO IS NOT NULL");
    EXPECT_EQ(Probe(pontos), QStringLiteral("0")) << "written in the editor's transaction";
    // Rolls the cancellation back. Had it been committed on its own, the next count would not be
    // 0.
    entidade->Descarta();
    EXPECT_EQ(Probe(pontos), QStringLiteral("0"));
    // Marks row 2 as integrated, which is enough to lock the option for the whole client.
    Semeia(QStringLiteral("UPDATE TORKA_PDV.TABELA_EXPORTAR_PONTO_VENDA SET SITUACAO_INTEGRACAO = 'I' WHERE "
                          "ID_TABELA_EXPORTAR_PONTO_VENDA = 2"));
    dialogs.ExpectMessage(QStringLiteral("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!"));
    EXPECT_FALSE(PermiteDesabilitarECF(*cliente));
    ASSERT_TRUE(entidade->Confirma());
    // Still 0 after a commit, so the refused call cancelled nothing.
    EXPECT_EQ(Probe(pontos), QStringLiteral("0"));
    // Digits, the comma between them, backspace and enter pass; letters, the minus sign, blanks
    // and the dot do not.
    for (const char tecla : {'7', ',', '\b', '\r'})
        EXPECT_TRUE(AceitaTeclaDiasPermitidos(QChar::fromLatin1(tecla))) << tecla;
    for (const char tecla : {'a', '-', ' ', '.'})
        EXPECT_FALSE(AceitaTeclaDiasPermitidos(QChar::fromLatin1(tecla))) << tecla;
}

TEST_F(FilhasTest, CnaeDecideConsumidorFinalSemPerderAsEdicoesDoCliente)
{
    // Built on the client and not on the entity, because adding or deleting a code also sets the
    // final-consumer flag on the client row.
    CnaesCliente cnaes(*cliente);
    cnaes.lista.Abre(500);
    db::Query& c = cliente->qryCliente;
    c.Edit();
    c.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("EDITADO"));
    dialogs.ExpectMessage(QStringLiteral("Código CNAE não encontrado! Por favor, verifique."));
    EXPECT_THROW(cnaes.Adiciona(QStringLiteral("0000000")), EAbort);
    // Both codes are still offered, so the unknown code left no row behind.
    EXPECT_EQ(Linhas(cnaes.Pesquisa()), QStringLiteral("4711302,4634601"));
    // A single code that is not for resale makes the client a final consumer, set directly on the
    // row in edit.
    cnaes.Adiciona(QStringLiteral("4711302"));
    EXPECT_EQ(c.FieldByName(QStringLiteral("CONSUMIDOR_FINAL")).AsInteger(), 1);
    EXPECT_EQ(c.FieldByName(QStringLiteral("OBSERVACAO")).AsString(), QStringLiteral("EDITADO"));
    // One resale code outweighs the other: with both present the flag falls to 0.
    cnaes.Adiciona(QStringLiteral("4634601"));
    EXPECT_EQ(c.FieldByName(QStringLiteral("CONSUMIDOR_FINAL")).AsInteger(), 0) << "a resale activity";
    cnaes.lista.q.Locate(QStringLiteral("CODIGO_CNAE"), Variant(QStringLiteral("4634601")));
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir o registro?"), ui::mrYes);
    // The flag is worked out again from the codes that remain, here 4711302 alone, and returns to
    // 1.
    cnaes.Exclui();
    EXPECT_EQ(c.FieldByName(QStringLiteral("CONSUMIDOR_FINAL")).AsInteger(), 1);
    // The flag and the edited text are both still unsaved in the client row, so it must be written
    // before the commit.
    ASSERT_TRUE(cliente->GravaCliente()) << Mensagens();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CONSUMIDOR_FINAL || ' ' || OBSERVACAO || ' ' || (SELECT COUNT(*) FROM "
                                   "TORKA_VEN.CNAE_CLIENTE) FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("1 EDITADO 1"));
    // Deleting the last code: not a final consumer.
    entidade->GaranteTransacao();
    // This time the client is not written through GravaCliente: deleting the code and confirming
    // are enough to bring the flag to the table.
    cnaes.lista.Abre(500);
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir o registro?"), ui::mrYes);
    cnaes.Exclui();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CONSUMIDOR_FINAL FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("0"));
}

TEST_F(FilhasTest, ContatoExigeNomeAniversarioEFone)
{
    ContatosCliente contatos(*entidade);
    contatos.lista.Abre(500);
    contatos.Adiciona();
    // As with the sections, the blank first contact gives way to the second, and an uncounted new
    // row remains.
    contatos.Adiciona();
    EXPECT_EQ(contatos.lista.q.RecordCount(), 0) << "the first blank contact was dropped: one new row only";
    F(contatos.lista, "NOME").SetAsString(QStringLiteral("ANA"));
    F(contatos.lista, "TELEFONE").SetAsString(QStringLiteral("1133334444"));
    // Name and telephone are there but the birthday is missing; once it is set, the same row is
    // written.
    EXPECT_EQ(Grava(contatos.lista), QStringLiteral("<abort>"));
    F(contatos.lista, "DATA_ANIVERSARIO").SetValue(Variant(DateTime::fromDate(1980, 5, 10)));
    EXPECT_EQ(Grava(contatos.lista), QString());
}

TEST_F(FilhasTest, MapaETeclasDasCoordenadas)
{
    const QUrl base(QStringLiteral("https://www.google.com"));
    dialogs.ExpectMessage(QStringLiteral("Atenção! Os campos Latitude e Longitude precisam estar informados para que seja "
                                         "possível Visualizar a Localização no Mapa."));
    // A longitude of one blank counts as missing, so no address is built and the message is shown.
    EXPECT_FALSE(MapaDoCliente(base, QStringLiteral("-23.5"), QStringLiteral(" ")).has_value());
    const auto url = MapaDoCliente(base, QStringLiteral("-23.5"), QStringLiteral("-46.6"));
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->path(), QStringLiteral("/maps/search/"));
    struct Caso {
        const char* texto;
        ushort tecla;
        bool passa;
    };
    // A minus passes when the text is empty and a dot when the text has none yet. The control
    // codes 22, 3 and 8 pass, the letter does not.
    const Caso casos[] = {{"", '-', true},  {"1", '-', false}, {"-23", '.', true}, {"-23.5", '.', false},
                          {"1", 'a', false}, {"1", 22, true},   {"1", 3, true},     {"1", 8, true}, {"", '9', true}};
    for (const Caso& c : casos) {
        QChar tecla(c.tecla);
        // The key is passed by reference, and a rejected one is set to 0; the check below reads it
        // back.
        FiltraTeclaCoordenada(QString::fromLatin1(c.texto), tecla);
        EXPECT_EQ(tecla.unicode() != 0, c.passa) << c.texto << " " << c.tecla;
    }
}

TEST_F(FilhasTest, AnexoGuardadoComoBytesEAbertoPeloNomeGuardado)
{
    ShellAnotado shell;
    DefineShell(&shell);
    // The explicit length keeps the zero byte in ninth place; without it the array would end after
    // eight bytes.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\x00\x01", 10);
    const QString origem = Arquivo("foto.pdf", bytes);
    AnexosCliente anexos(*entidade);
    anexos.lista.Abre(500);
    anexos.lista.Novo();
    F(anexos.lista, "OBSERVACAO").SetAsString(QStringLiteral("FACHADA"));
    dialogs.ExpectOpenFile(origem);
    anexos.AnexaArquivo();
    dialogs.ExpectOpenFile(QString());
    // An empty path stands for a cancelled dialog, and the name and bytes attached before must
    // stay.
    anexos.AnexaArquivo();
    EXPECT_EQ(F(anexos.lista, "NOME_ANEXO").AsString(), QStringLiteral("foto.pdf"));
    ASSERT_EQ(Grava(anexos.lista), QString());
    anexos.Abre();
    // The recorder must receive the same ten bytes under the stored name, not under the path they
    // were read from.
    EXPECT_EQ(Aberto(shell), std::make_pair(bytes, QStringLiteral("foto.pdf")));
    ASSERT_TRUE(entidade->Confirma());
    // The test does not set USUARIO, so JOAO is filled in when the row is written; the length of
    // 10 shows that the bytes are complete.
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME_ANEXO || ' ' || LENGTH(ANEXO) || ' ' || USUARIO FROM TORKA_FIN.ANEXO_CLIENTE")),
              QStringLiteral("foto.pdf 10 JOAO"));
    // Unregisters the local recorder before it goes out of scope.
    DefineShell(nullptr);
}

} // namespace
} // namespace torka::registry::testing
