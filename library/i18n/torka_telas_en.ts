<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>AbaHistoricoPagamento</name>
    <message>
        <source>Im&amp;prime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Liquidação</source>
        <translation>Settlement</translation>
    </message>
    <message>
        <source>Estorno</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>Moeda Nacional</source>
        <translation>Local Currency</translation>
    </message>
    <message>
        <source>Moeda Estrangeira</source>
        <translation>Foreign Currency</translation>
    </message>
    <message>
        <source>Cotação</source>
        <translation>Quotation</translation>
    </message>
</context>
<context>
    <name>AbaLocaisEntrega</name>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TCF_DetailGrid7</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TDetail_Form</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Grava e insere um novo registro</source>
        <translation>Saves and inserts a new record</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Closes the screen</translation>
    </message>
</context>
<context>
    <name>TF_Acompanhamento_Titulo_Receber</name>
    <message>
        <source>Próximo Acompanhamento em</source>
        <translation>Next Follow-up on</translation>
    </message>
</context>
<context>
    <name>TF_AprovacaoTituloPagar</name>
    <message>
        <source>Aprovação Financeiro</source>
        <translation>Financial Approval</translation>
    </message>
    <message>
        <source>Filtros</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Vistados</source>
        <translation>Visaed</translation>
    </message>
    <message>
        <source>Aprovados</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Não Aprovados</source>
        <translation>Not Approved</translation>
    </message>
    <message>
        <source>em</source>
        <translation>on</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&amp;Vistar</source>
        <translation>&amp;Visa</translation>
    </message>
    <message>
        <source>&amp;Aprovar</source>
        <translation>&amp;Approve</translation>
    </message>
    <message>
        <source>Não A&amp;provar</source>
        <translation>&amp;Do Not Approve</translation>
    </message>
    <message>
        <source>&amp;Redirecionar</source>
        <translation>&amp;Redirect</translation>
    </message>
    <message>
        <source>Situação Bloqueios:</source>
        <translation>Blocks Status:</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Fechado</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Distribuição Financeira do Título</source>
        <translation>Financial Distribution of the Title</translation>
    </message>
    <message>
        <source>Usuário Redirecionado</source>
        <translation>Redirected User</translation>
    </message>
</context>
<context>
    <name>TF_AprovacaoTituloPagarDetalhe</name>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Nota Fiscal</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Instruções</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Itens Devolvidos</source>
        <translation>Returned Items</translation>
    </message>
    <message>
        <source>Total Desconto</source>
        <translation>Discount Total</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Checking Account</translation>
    </message>
    <message>
        <source>Total Valor Base</source>
        <translation>Base Amount Total</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Extorno Comissão</source>
        <translation>Commission Reversal</translation>
    </message>
</context>
<context>
    <name>TF_AprovacaoTituloPagarOcorrencia</name>
    <message>
        <source>Histórico Cancelamento de Visto e Aprovação</source>
        <translation>Visa and Approval Cancellation History</translation>
    </message>
</context>
<context>
    <name>TF_AprovacaoTituloPagarTitulosConvertido</name>
    <message>
        <source>Aprovação Financeiro - Títulos Origem</source>
        <translation>Financial Approval - Source Titles</translation>
    </message>
</context>
<context>
    <name>TF_Aprovar_Compra_Detalhe_Novo_Item</name>
    <message>
        <source>Detalhes do Item</source>
        <translation>Item Details</translation>
    </message>
    <message>
        <source>Mateiral</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>TF_Aprovar_Compra_Detalhes_Novo</name>
    <message>
        <source>Aprovação de Compra</source>
        <translation>Purchase Approval</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source> Ordens de Compra </source>
        <translation> Purchase Orders </translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>SubTotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Freight</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Discounts</translation>
    </message>
    <message>
        <source>Acréscimos</source>
        <translation>Surcharges</translation>
    </message>
    <message>
        <source>Aprovações</source>
        <translation>Approvals</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>&amp;Aprovar</source>
        <translation>&amp;Approve</translation>
    </message>
    <message>
        <source>Aprova compra</source>
        <translation>Approves the purchase</translation>
    </message>
    <message>
        <source>&amp;Não Aprovar</source>
        <translation>&amp;Do Not Approve</translation>
    </message>
    <message>
        <source>Não aprova compra</source>
        <translation>Does not approve the purchase</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Exibir &amp;Cotação</source>
        <translation>&amp;Show Quotation</translation>
    </message>
    <message>
        <source>Exibe cotação</source>
        <translation>Shows the quotation</translation>
    </message>
    <message>
        <source>Não Aprovar</source>
        <translation>Do Not Approve</translation>
    </message>
    <message>
        <source>Não aprova o item</source>
        <translation>Does not approve the item</translation>
    </message>
    <message>
        <source>A&amp;provar</source>
        <translation>&amp;Approve</translation>
    </message>
    <message>
        <source>Aprova o item</source>
        <translation>Approves the item</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Altera a quantidade do item</source>
        <translation>Changes the item's quantity</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Não Aprovado</source>
        <translation>Not Approved</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_Aprovar_Compra_Detalhes_Pagamento</name>
    <message>
        <source>Formas Pagamento</source>
        <translation>Payment Methods</translation>
    </message>
</context>
<context>
    <name>TF_Aprovar_Compra_Legenda</name>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Ordem de Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Awaiting Approval</translation>
    </message>
    <message>
        <source>Em Aprovação</source>
        <translation>Being Approved</translation>
    </message>
    <message>
        <source>Em Aprovação com Itens Não Aprovado</source>
        <translation>Being Approved with Items Not Approved</translation>
    </message>
    <message>
        <source>Não Aprovado</source>
        <translation>Not Approved</translation>
    </message>
    <message>
        <source>Itens da Compra</source>
        <translation>Purchase Items</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Approved</translation>
    </message>
</context>
<context>
    <name>TF_Arquivo_Cobranca</name>
    <message>
        <source>Arquivos de Cobrança</source>
        <translation>Collection Files</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Remessa de cobrança</source>
        <translation>Collection remittance</translation>
    </message>
    <message>
        <source>Retorno de cobrança</source>
        <translation>Collection return</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Leiaute</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Títulos cadastrados</source>
        <translation>Stored titles</translation>
    </message>
    <message>
        <source>&amp;Escolher...</source>
        <translation>&amp;Choose...</translation>
    </message>
    <message>
        <source>Títulos (JSON)</source>
        <translation>Titles (JSON)</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pasta da remessa</source>
        <translation>Remittance folder</translation>
    </message>
    <message>
        <source>Número do arquivo</source>
        <translation>File number</translation>
    </message>
    <message>
        <source>Data do arquivo</source>
        <translation>File date</translation>
    </message>
    <message>
        <source>Remessa de teste</source>
        <translation>Test remittance</translation>
    </message>
    <message>
        <source>Arquivo de retorno</source>
        <translation>Return file</translation>
    </message>
    <message>
        <source>&amp;Executar</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_Banco</name>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
</context>
<context>
    <name>TF_Banco_Detalhe</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>Banco Correspondente</source>
        <translation>Correspondent Bank</translation>
    </message>
    <message>
        <source>Pagamento Eletrônico</source>
        <translation>Electronic Payment</translation>
    </message>
    <message>
        <source>Gera Remessa</source>
        <translation>Make Remittance</translation>
    </message>
    <message>
        <source>Processa Retorno</source>
        <translation>Process Return</translation>
    </message>
    <message>
        <source>Leiaute</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Codigo ISPB</source>
        <translation>ISPB Code</translation>
    </message>
    <message>
        <source>Versão Layout Arquivo</source>
        <translation>File Layout Version</translation>
    </message>
    <message>
        <source>Densidade Gravação Remessa</source>
        <translation>Remittance Recording Density</translation>
    </message>
    <message>
        <source>Número Inícial Remessa</source>
        <translation>First Remittance Number</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Pague por este cheque</source>
        <translation>Pay against this cheque</translation>
    </message>
    <message>
        <source>Nominal a</source>
        <translation>Payable to</translation>
    </message>
    <message>
        <source>Assinatura</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>&amp;R$ 1.234,78</source>
        <translation>&amp;R$ 1.234,78</translation>
    </message>
    <message>
        <source>Um mil, duzentos e trinta e quatro reais</source>
        <translation>One thousand, two hundred and thirty-four reais</translation>
    </message>
    <message>
        <source>e setenta e oito centavos ***************************************</source>
        <translation>and seventy-eight cents ***************************************</translation>
    </message>
    <message>
        <source>No&amp;me da Empresa</source>
        <translation>&amp;Company Name</translation>
    </message>
    <message>
        <source>C&amp;idade, Dia de Mês </source>
        <translation>&amp;City, Day of Month </translation>
    </message>
    <message>
        <source>&amp;Ano</source>
        <translation>&amp;Year</translation>
    </message>
    <message>
        <source>&amp;Vencimento</source>
        <translation>&amp;Due Date</translation>
    </message>
    <message>
        <source>Quantidade Cheques</source>
        <translation>Number of Cheques</translation>
    </message>
    <message>
        <source>Quantidade Linhas</source>
        <translation>Number of Lines</translation>
    </message>
    <message>
        <source>Largura</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Digito Impressora</source>
        <translation>Printer Digit</translation>
    </message>
    <message>
        <source>Tipos de Códigos de Barra</source>
        <translation>Bar Code Types</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>&amp;Copia</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Código de Barra Padrão</source>
        <translation>Standard Bar Code</translation>
    </message>
    <message>
        <source>Extrato Bancário</source>
        <translation>Bank Statement</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Produtos Financeiros</source>
        <translation>Financial Products</translation>
    </message>
</context>
<context>
    <name>TF_Banco_Detalhe_Extrato_Bancario</name>
    <message>
        <source>Forma Busca</source>
        <translation>Search Mode</translation>
    </message>
    <message>
        <source>Texto Exato</source>
        <translation>Exact Text</translation>
    </message>
    <message>
        <source>Texto Iniciado Por</source>
        <translation>Text Beginning With</translation>
    </message>
    <message>
        <source>Histórico Correspondente</source>
        <translation>Correspondent Narrative</translation>
    </message>
    <message>
        <source>Histórico Crédito</source>
        <translation>Credit Narrative</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Histórico Débito</source>
        <translation>Debit Narrative</translation>
    </message>
    <message>
        <source>Atualiza Extrato</source>
        <translation>Refresh Statement</translation>
    </message>
</context>
<context>
    <name>TF_Boleto_Pdf</name>
    <message>
        <source>Boleto em PDF</source>
        <translation>Boleto as PDF</translation>
    </message>
    <message>
        <source>Título (JSON)</source>
        <translation>Title (JSON)</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Títulos cadastrados</source>
        <translation>Stored titles</translation>
    </message>
    <message>
        <source>&amp;Escolher...</source>
        <translation>&amp;Choose...</translation>
    </message>
    <message>
        <source>Arquivo PDF</source>
        <translation>PDF File</translation>
    </message>
    <message>
        <source>Código de barras</source>
        <translation>Bar code</translation>
    </message>
    <message>
        <source>Linha digitável</source>
        <translation>Typeable line</translation>
    </message>
    <message>
        <source>&amp;Gerar Boleto</source>
        <translation>&amp;Make Boleto</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_CEP</name>
    <message>
        <source>Pesquisa CEP</source>
        <translation>Postal Code Search</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipality</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Limitar ao máximo</source>
        <translation>Limit to at most</translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>TF_CepCadastro</name>
    <message>
        <source>Cep</source>
        <translation>Postal Code</translation>
    </message>
</context>
<context>
    <name>TF_CepCadastroDetalhe</name>
    <message>
        <source>Cep</source>
        <translation>Postal Code</translation>
    </message>
    <message>
        <source>Logradouro</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>TF_Config_Boleto</name>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <source> Tipo </source>
        <translation> Type </translation>
    </message>
    <message>
        <source>Código Barra</source>
        <translation>Bar Code</translation>
    </message>
    <message>
        <source>Linha Digitável</source>
        <translation>Typeable Line</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form</name>
    <message>
        <source>&amp;Legenda</source>
        <translation>&amp;Legend</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibe gráfico</source>
        <translation>Shows a chart</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibe detalhes</source>
        <translation>Shows details</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime os dados</source>
        <translation>Prints the data</translation>
    </message>
</context>
<context>
    <name>TF_ConsultaPreCadastroEntidade</name>
    <message>
        <source>Consulta Pré Cadastro de Clientes</source>
        <translation>Customer Pre-Registrations</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>TF_Consultar_Eventos_NFe</name>
    <message>
        <source>Consultar Eventos NF-e</source>
        <translation>NF-e Events</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Feito por</source>
        <translation>Made by</translation>
    </message>
    <message>
        <source> Eventos vinculados à NF-e  </source>
        <translation> Events of the NF-e  </translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unmark All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
</context>
<context>
    <name>TF_Copia_Config_Boleto</name>
    <message>
        <source>Banco Origem</source>
        <translation>Source Bank</translation>
    </message>
    <message>
        <source>Tipo CodBar</source>
        <translation>Bar Code Type</translation>
    </message>
    <message>
        <source>Banco Destino</source>
        <translation>Destination Bank</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>TF_Cotacao_Novo</name>
    <message>
        <source>Cotação</source>
        <translation>Quotation</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Aprovacao_Titulo_Pagar</name>
    <message>
        <source>Detalhe</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Visto</source>
        <translation>Visa</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Approval</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Banco_Cheque</name>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Coluna</source>
        <translation>Column</translation>
    </message>
</context>
<context>
    <name>TF_DevolucaoDigitacaoPedido</name>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Data Entrega</source>
        <translation>Delivery Date</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Tabela Preço</source>
        <translation>Price Table</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Payment Terms</translation>
    </message>
    <message>
        <source>Espécie Pagamento</source>
        <translation>Payment Kind</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Sales Region</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Sales Team</translation>
    </message>
    <message>
        <source>Seção</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>&amp;Observações</source>
        <translation>&amp;Notes</translation>
    </message>
    <message>
        <source> Obs. Romaneio </source>
        <translation> Packing List Note </translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Discounts</translation>
    </message>
    <message>
        <source>Desconto Promocional</source>
        <translation>Promotional Discount</translation>
    </message>
    <message>
        <source>Desconto Especial</source>
        <translation>Special Discount</translation>
    </message>
    <message>
        <source>Desconto Financeiro</source>
        <translation>Financial Discount</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Composição</source>
        <translation>&amp;Composition</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Situação do Cliente</source>
        <translation>Customer Status</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Limit per Order</translation>
    </message>
    <message>
        <source>Pedidos Pendentes</source>
        <translation>Pending Orders</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>TF_DevolucaoExportacaoProdutosManual</name>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>TF_DevolucaoMercadoria</name>
    <message>
        <source>Devolução de Mercadoria</source>
        <translation>Goods Return</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>&amp;Carregar</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Nota</source>
        <translation>Invoice</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Devolução</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Refaturamento</source>
        <translation>Re-invoicing</translation>
    </message>
    <message>
        <source>Instruções</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Bonificação</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Retorno de Bonificação</source>
        <translation>Bonus Return</translation>
    </message>
    <message>
        <source>Devolução Rejeitada</source>
        <translation>Return Refused</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>Devolução com Título a Pagar</source>
        <translation>Return with a Payable Title</translation>
    </message>
    <message>
        <source>Devolução com Abatimento Outra Venda</source>
        <translation>Return with Rebate on Another Sale</translation>
    </message>
    <message>
        <source>Parcial</source>
        <translation>Partial</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Quebra de Peso</source>
        <translation>Weight Loss</translation>
    </message>
    <message>
        <source>Valor devolvido</source>
        <translation>Amount returned</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>&amp;Retirar Item</source>
        <translation>&amp;Remove Item</translation>
    </message>
    <message>
        <source>&amp;Assistente</source>
        <translation>&amp;Wizard</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_DevolucaoMercadoriaAssistente</name>
    <message>
        <source>Clique no Botão Atualiza Pedido Devolvido para atualizar</source>
        <translation>Click the Update Returned Order button to update</translation>
    </message>
    <message>
        <source>os Valores de Desconto e quantidade devolvida no </source>
        <translation>the discount values and the quantity returned in the </translation>
    </message>
    <message>
        <source>Pedido que está sendo devolvido.</source>
        <translation>Order being returned.</translation>
    </message>
    <message>
        <source>Clique em Avançar  para continuar, e Cancelar para encerrar.</source>
        <translation>Click Next to go on, and Cancel to stop.</translation>
    </message>
    <message>
        <source>&amp;Atualiza Pedido Devolvido</source>
        <translation>&amp;Update Returned Order</translation>
    </message>
    <message>
        <source>&lt; &amp;Voltar</source>
        <translation>&lt; &amp;Back</translation>
    </message>
    <message>
        <source>&amp;Avançar &gt;</source>
        <translation>&amp;Next &gt;</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar o a Concessão de </source>
        <translation>Click the Instruction button to grant the </translation>
    </message>
    <message>
        <source>Abatimento.</source>
        <translation>Rebate.</translation>
    </message>
    <message>
        <source>&amp;Instrução</source>
        <translation>&amp;Instruction</translation>
    </message>
    <message>
        <source>&amp;Concluir</source>
        <translation>&amp;Finish</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar o a Devolução </source>
        <translation>Click the Instruction button to make the return </translation>
    </message>
    <message>
        <source>Integral.</source>
        <translation>Full.</translation>
    </message>
    <message>
        <source>Clique no Botão Baixa Título para efetuar a Baixa do(s) </source>
        <translation>Click the Settle Title button to settle the </translation>
    </message>
    <message>
        <source>Título(s).</source>
        <translation>Title(s).</translation>
    </message>
    <message>
        <source>&amp;Baixa Título</source>
        <translation>&amp;Settle Title</translation>
    </message>
    <message>
        <source>Clique no Botão Gerar Pedido para Gerar um Novo Pedido</source>
        <translation>Click the Make Order button to make a new order</translation>
    </message>
    <message>
        <source>para os produtos devolvidos.</source>
        <translation>for the returned products.</translation>
    </message>
    <message>
        <source>&amp;Gerar Pedido</source>
        <translation>&amp;Make Order</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar a Instrução desejada.</source>
        <translation>Click the Instruction button to give the instruction you want.</translation>
    </message>
    <message>
        <source>Informe o motivo da Devolução:</source>
        <translation>Enter the reason for the return:</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Motivos</source>
        <translation>Reasons</translation>
    </message>
    <message>
        <source>&amp;Avançar&gt;</source>
        <translation>&amp;Next&gt;</translation>
    </message>
    <message>
        <source>Clique no botão abaixo para lançar o Título a Receber:</source>
        <translation>Click the button below to enter the Receivable Title:</translation>
    </message>
    <message>
        <source>&amp;Título a Receber</source>
        <translation>&amp;Receivable Title</translation>
    </message>
    <message>
        <source>Se desejar tranportar os Produtos Expedidos do Pedido</source>
        <translation>To move the Shipped Products of the Order</translation>
    </message>
    <message>
        <source>Devolvido para o Pedido a ser Refaturado, clique no</source>
        <translation>Returned for the Order to be invoiced again, click the</translation>
    </message>
    <message>
        <source>botão abaixo.</source>
        <translation>button below.</translation>
    </message>
    <message>
        <source>Exportação dos Produtos Expedidos</source>
        <translation>Shipped Products Export</translation>
    </message>
    <message>
        <source>Exportação dos Produtos - Manual</source>
        <translation>Products Export - Manual</translation>
    </message>
    <message>
        <source>Clique no Botão Instrução para realizar a Concessão de </source>
        <translation>Click the Instruction button to grant the </translation>
    </message>
    <message>
        <source>Abatimento, ou no Botão Titulo Pagar para fazer um </source>
        <translation>Rebate, or on the Payable Title button to make a </translation>
    </message>
    <message>
        <source>lançamento no valor do desconto.</source>
        <translation>entry for the amount of the discount.</translation>
    </message>
    <message>
        <source>&amp;Título Pagar</source>
        <translation>&amp;Payable Title</translation>
    </message>
    <message>
        <source>Informe o Pedido de Venda para Abatimento:</source>
        <translation>Enter the Sales Order for the rebate:</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>Título a Pagar</source>
        <translation>Payable Title</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2</name>
    <message>
        <source>Entidade</source>
        <translation>Entity</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Livestock Advisor</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Employee</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Rancher</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Cooperado</source>
        <translation>Co-op Member</translation>
    </message>
    <message>
        <source>Terceiro</source>
        <translation>Third Party</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Ativas</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativas</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper Case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower Case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Pré Cadastros</source>
        <translation>&amp;Pre-Registrations</translation>
    </message>
    <message>
        <source>Consulta os Pré Cadastros Pendentes</source>
        <translation>Shows the Pending Pre-Registrations</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_AssessorPecuario</name>
    <message>
        <source>Entidade Assessor Pecuário</source>
        <translation>Livestock Advisor Entity</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Livestock Advisor</translation>
    </message>
    <message>
        <source>Tipo Comissão</source>
        <translation>Commission Type</translation>
    </message>
    <message>
        <source>Tipo Fechamento</source>
        <translation>Closing Type</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente</name>
    <message>
        <source>Entidade Cliente</source>
        <translation>Client Entity</translation>
    </message>
    <message>
        <source>Dados pessoais</source>
        <translation>Personal data</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>State Registration</translation>
    </message>
    <message>
        <source>Inscrição Municipal</source>
        <translation>Municipal Registration</translation>
    </message>
    <message>
        <source>CNPJ Matriz</source>
        <translation>Head-office CNPJ</translation>
    </message>
    <message>
        <source>Suframa</source>
        <translation>Suframa</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Sales Region</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Delivery Sector</translation>
    </message>
    <message>
        <source>Janela de Entrega</source>
        <translation>Delivery Window</translation>
    </message>
    <message>
        <source>Tipo Cadastro</source>
        <translation>Registration Type</translation>
    </message>
    <message>
        <source>Contato</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Órgão Público</source>
        <translation>Public Body</translation>
    </message>
    <message>
        <source>Endereços</source>
        <translation>Addresses</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Postal Code</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Preferências</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Número Tabela</source>
        <translation>Table Number</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Horário Recebimento</source>
        <translation>Receiving Hour</translation>
    </message>
    <message>
        <source>Modalidade Frete</source>
        <translation>Freight Modality</translation>
    </message>
    <message>
        <source>Cobrar Frete Venda</source>
        <translation>Charge Freight on Sale</translation>
    </message>
    <message>
        <source>Consumidor Final</source>
        <translation>Final Consumer</translation>
    </message>
    <message>
        <source>Ignorar consulta da SEFAZ</source>
        <translation>Skip the SEFAZ query</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_ClienteCateg</name>
    <message>
        <source>Categorias do Cliente</source>
        <translation>Client Categories</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Categoria Padrão</source>
        <translation>Default Category</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Agente</name>
    <message>
        <source>Detalhes Agente</source>
        <translation>Agent Details</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Rota</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>Sequencia Visita</source>
        <translation>Visit Sequence</translation>
    </message>
    <message>
        <source>Média Compra</source>
        <translation>Average Purchase</translation>
    </message>
    <message>
        <source>Limite Pedido</source>
        <translation>Order Limit</translation>
    </message>
    <message>
        <source>Periodicidade</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Dia Semana</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>Dia do Mês</source>
        <translation>Day of Month</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_CND</name>
    <message>
        <source>Certidão de Negatividade de Débitos</source>
        <translation>Clearance Certificate of Debts</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validity</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia</name>
    <message>
        <source>Detalhes Ocorrência</source>
        <translation>Occurrence Details</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Tipo Ocorrência</source>
        <translation>Occurrence Type</translation>
    </message>
    <message>
        <source>Serasa</source>
        <translation>Serasa</translation>
    </message>
    <message>
        <source>SCI</source>
        <translation>SCI</translation>
    </message>
    <message>
        <source>SPC</source>
        <translation>SPC</translation>
    </message>
    <message>
        <source>Sefaz</source>
        <translation>Sefaz</translation>
    </message>
    <message>
        <source>SCPC Boa Vista</source>
        <translation>SCPC Boa Vista</translation>
    </message>
    <message>
        <source>Outras</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>Motivo Ocorrência</source>
        <translation>Occurrence Reason</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Itens_Instrucao_Cobranca</name>
    <message>
        <source>Itens das Instruções de Cobrança</source>
        <translation>Collection Instruction Items</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Local_Entrega</name>
    <message>
        <source>CEP</source>
        <translation>Postal Code</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Endereço/Número</source>
        <translation>Address/Number</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>State Registration</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Número Matrícula</source>
        <translation>Registration Number</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Ponto de Referência</source>
        <translation>Landmark</translation>
    </message>
    <message>
        <source>Itinerário / Observações</source>
        <translation>Route / Notes</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Solicitacao_Credito</name>
    <message>
        <source>Data Solicitação</source>
        <translation>Request Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Simulador</source>
        <translation>Simulator</translation>
    </message>
    <message>
        <source>St Solicitada</source>
        <translation>Requested Status</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Detalhe</name>
    <message>
        <source>Entidade Detalhe</source>
        <translation>Entity Detail</translation>
    </message>
    <message>
        <source>Forma Jurídica</source>
        <translation>Legal Form</translation>
    </message>
    <message>
        <source>Pessoa Jurídica</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Pessoa Física</source>
        <translation>Individual</translation>
    </message>
    <message>
        <source>Exterior</source>
        <translation>Abroad</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Inscrição Estadual</source>
        <translation>State Registration</translation>
    </message>
    <message>
        <source>RG</source>
        <translation>ID Card</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Postal Code</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>FAX</source>
        <translation>FAX</translation>
    </message>
    <message>
        <source>Celular</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Tipos da Entidade</source>
        <translation>Entity Types</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Livestock Advisor</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Cooperado</source>
        <translation>Co-op Member</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Employee</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Rancher</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Terceiro</source>
        <translation>Third Party</translation>
    </message>
    <message>
        <source>&amp;Detalhe</source>
        <translation>&amp;Detail</translation>
    </message>
    <message>
        <source>Abre o cadastro do tipo escolhido</source>
        <translation>Opens the record of the chosen type</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Exclui o tipo escolhido da entidade</source>
        <translation>Removes the chosen type from the entity</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Consulta SEFAZ</source>
        <translation>SEFAZ Query</translation>
    </message>
    <message>
        <source>Obter dados na SEFAZ e atualizar</source>
        <translation>Get data from SEFAZ and update</translation>
    </message>
    <message>
        <source>ENTIDADE INATIVADA</source>
        <translation>ENTITY DEACTIVATED</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;History</translation>
    </message>
    <message>
        <source>Histórico de alterações</source>
        <translation>Change History</translation>
    </message>
    <message>
        <source>&amp;Inativar</source>
        <translation>&amp;Deactivate</translation>
    </message>
    <message>
        <source>Ativar/Inativar Entidade</source>
        <translation>Activate/Deactivate Entity</translation>
    </message>
    <message>
        <source>&amp;Telefones</source>
        <translation>&amp;Phones</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>E&amp;mail</source>
        <translation>&amp;Email</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Fornecedor</name>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Entidade</source>
        <translation>Entity</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>CPF / CNPJ</source>
        <translation>CPF / CNPJ</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Código Fornecedor</source>
        <translation>Supplier Code</translation>
    </message>
    <message>
        <source>Vendedor</source>
        <translation>Salesperson</translation>
    </message>
    <message>
        <source>Fone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Forma de Pagamento</source>
        <translation>Payment form</translation>
    </message>
    <message>
        <source>Depósito</source>
        <translation>Deposit</translation>
    </message>
    <message>
        <source>Boleto Bancário</source>
        <translation>Bank slip</translation>
    </message>
    <message>
        <source>PIX</source>
        <translation>PIX</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Digito</source>
        <translation>Digit</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Tipo Chave Pix</source>
        <translation>Pix key type</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>CPF/CNPJ</translation>
    </message>
    <message>
        <source>Chave Aleatória</source>
        <translation>Random key</translation>
    </message>
    <message>
        <source>Dados Bancários</source>
        <translation>Bank details</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Pix Key</translation>
    </message>
    <message>
        <source>Dados Financeiros</source>
        <translation>Financial data</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Fornecedor_ContasBancarias</name>
    <message>
        <source>Dados Financeiros</source>
        <translation>Financial data</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Checking Account</translation>
    </message>
    <message>
        <source>Conta Poupança</source>
        <translation>Savings account</translation>
    </message>
    <message>
        <source>PIX</source>
        <translation>PIX</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Dígito</source>
        <translation>Digit</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Terceiro(Favorecido)</source>
        <translation>Third party (beneficiary)</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>Razão</source>
        <translation>Company name</translation>
    </message>
    <message>
        <source>Tipo Favorecido</source>
        <translation>Beneficiary type</translation>
    </message>
    <message>
        <source>Pessoa Jurídica</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Pessoa Física</source>
        <translation>Individual</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Tipo Chave Pix</source>
        <translation>Pix key type</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>CPF/CNPJ</translation>
    </message>
    <message>
        <source>Chave Aleatória</source>
        <translation>Random key</translation>
    </message>
    <message>
        <source>Dados Bancários</source>
        <translation>Bank details</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Pix Key</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Funcionario</name>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Número Registro</source>
        <translation>Registration Number</translation>
    </message>
    <message>
        <source>Referência Numérica</source>
        <translation>Numeric Reference</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Função</source>
        <translation>Job Function</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Órgão Emissor</source>
        <translation>Issuing Authority</translation>
    </message>
    <message>
        <source>CNH</source>
        <translation>Driving Licence</translation>
    </message>
    <message>
        <source>Pis/Pasep</source>
        <translation>PIS/PASEP</translation>
    </message>
    <message>
        <source>Código Seguro</source>
        <translation>Insurance Code</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permissions</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Representante</name>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Representante_Adiciona_Cliente</name>
    <message>
        <source>Adiciona Cliente</source>
        <translation>Add Client</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Sales Region</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Delivery Sector</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Representante_Detalhe</name>
    <message>
        <source>Detalhes Linha Entidade Representante</source>
        <translation>Agent Line Details</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Transportadora</name>
    <message>
        <source>Detalhes Transportadora</source>
        <translation>Carrier Details</translation>
    </message>
    <message>
        <source>Entidade</source>
        <translation>Entity</translation>
    </message>
    <message>
        <source>Placa Veículo / UF</source>
        <translation>Vehicle Plate / State</translation>
    </message>
    <message>
        <source>Capacidade Carga</source>
        <translation>Load Capacity</translation>
    </message>
    <message>
        <source>Gerente</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Frete Compra</source>
        <translation>Purchase Freight</translation>
    </message>
    <message>
        <source>Método Cálculo</source>
        <translation>Calculation Method</translation>
    </message>
    <message>
        <source>Gerar CTRC no Fechamento do Frete</source>
        <translation>Generate CTRC when the Freight Is Closed</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Categoria Entrada</source>
        <translation>Entry Category</translation>
    </message>
    <message>
        <source>Natureza Dentro Estado</source>
        <translation>Nature Inside the State</translation>
    </message>
    <message>
        <source>Natureza Fora Estado</source>
        <translation>Nature Outside the State</translation>
    </message>
    <message>
        <source>Rateio Valores do Frete sobre Compras</source>
        <translation>Purchase Freight Value Split</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Frete Venda</source>
        <translation>Sale Freight</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Aceita Observação de Subcontrato</source>
        <translation>Accepts Subcontract Note</translation>
    </message>
    <message>
        <source>Descontar Taxa de Monitoramento</source>
        <translation>Deduct Monitoring Fee</translation>
    </message>
    <message>
        <source>Taxa de Monitoramento a Descontar</source>
        <translation>Monitoring Fee to Deduct</translation>
    </message>
    <message>
        <source>Forma de Desconto</source>
        <translation>Deduction Form</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Comestíveis</source>
        <translation>Edible</translation>
    </message>
    <message>
        <source>Não Comestíveis</source>
        <translation>Inedible</translation>
    </message>
    <message>
        <source>Enviar email para Transportadora</source>
        <translation>E-mail the Carrier</translation>
    </message>
    <message>
        <source>Auto Texto</source>
        <translation>Auto Text</translation>
    </message>
    <message>
        <source>Subcontratado</source>
        <translation>Subcontracted</translation>
    </message>
    <message>
        <source>Tipo Subcontratação</source>
        <translation>Subcontracting Type</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Checking Account</translation>
    </message>
    <message>
        <source>Carta Frete</source>
        <translation>Freight Letter</translation>
    </message>
    <message>
        <source>CIOT Manual</source>
        <translation>Manual CIOT</translation>
    </message>
    <message>
        <source>CIOT Automático</source>
        <translation>Automatic CIOT</translation>
    </message>
    <message>
        <source>Empresa Local</source>
        <translation>Local Company</translation>
    </message>
    <message>
        <source>Espécie Título</source>
        <translation>Title Species</translation>
    </message>
    <message>
        <source>A&amp;diciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Cartão</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Número Controle</source>
        <translation>Control Number</translation>
    </message>
    <message>
        <source>Portador Nome</source>
        <translation>Bearer Name</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>RG</source>
        <translation>ID Card</translation>
    </message>
    <message>
        <source>Data Nacimento</source>
        <translation>Date of Birth</translation>
    </message>
    <message>
        <source>Reside desde</source>
        <translation>Resident since</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Consultar</source>
        <translation>Look Up</translation>
    </message>
    <message>
        <source>Incluir Cartão</source>
        <translation>Register Card</translation>
    </message>
    <message>
        <source>Conhecimento de Transporte</source>
        <translation>Bill of Lading</translation>
    </message>
    <message>
        <source>Gerar Conhecimento de Transporte</source>
        <translation>Issue Bills of Lading</translation>
    </message>
    <message>
        <source>Série Específica para CTe's com  início de prestação fora do estado</source>
        <translation>Specific Series for CT-e Starting Outside the State</translation>
    </message>
    <message>
        <source>Série Fora do Estado</source>
        <translation>Out-of-State Series</translation>
    </message>
    <message>
        <source>Situação Tributária</source>
        <translation>Tax Status</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>PIS Rate</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>COFINS Rate</translation>
    </message>
    <message>
        <source>RNTRC</source>
        <translation>RNTRC</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Seguro</source>
        <translation>Insurance</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Inclui Seguro</source>
        <translation>Add Insurance</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Altera Seguro</source>
        <translation>Change Insurance</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Exclui Seguro</source>
        <translation>Delete Insurance</translation>
    </message>
    <message>
        <source>Configuração por Empresa</source>
        <translation>Settings per Company</translation>
    </message>
    <message>
        <source>Inclui Configuração por Empresa</source>
        <translation>Add Settings per Company</translation>
    </message>
    <message>
        <source>Altera Configuração por Empresa</source>
        <translation>Change Settings per Company</translation>
    </message>
    <message>
        <source>Exclui Configuração por Empresa</source>
        <translation>Delete Settings per Company</translation>
    </message>
    <message>
        <source>CND</source>
        <translation>Clearance Certificate</translation>
    </message>
    <message>
        <source>Inclui CND</source>
        <translation>Add Clearance Certificate</translation>
    </message>
    <message>
        <source>Altera CND</source>
        <translation>Change Clearance Certificate</translation>
    </message>
    <message>
        <source>Exclui CND</source>
        <translation>Delete Clearance Certificate</translation>
    </message>
    <message>
        <source>Manifesto de Documentos Fiscais</source>
        <translation>Manifest of Tax Documents</translation>
    </message>
    <message>
        <source>Gerar Manifesto Eletrônico de Documentos Fiscais</source>
        <translation>Issue Electronic Manifests of Tax Documents</translation>
    </message>
    <message>
        <source>Tipo Emitente</source>
        <translation>Emitter Type</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Prestação de Serviço de Transporte</source>
        <translation>Transport Service</translation>
    </message>
    <message>
        <source>Não Prestação de Serviço de Transporte</source>
        <translation>No Transport Service</translation>
    </message>
    <message>
        <source>Tipo Transportador</source>
        <translation>Transporter Type</translation>
    </message>
    <message>
        <source>Não selecionado</source>
        <translation>Not selected</translation>
    </message>
    <message>
        <source>ETC</source>
        <translation>ETC</translation>
    </message>
    <message>
        <source>TAC</source>
        <translation>TAC</translation>
    </message>
    <message>
        <source>CTC</source>
        <translation>CTC</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Gerar Automaticamente MDFe no Faturamento</source>
        <translation>Generate MDF-e Automatically on Invoicing</translation>
    </message>
    <message>
        <source>Série por Empresa</source>
        <translation>Series per Company</translation>
    </message>
    <message>
        <source>Inclui Empresa</source>
        <translation>Add Company</translation>
    </message>
    <message>
        <source>Excluir Empresa</source>
        <translation>Remove Company</translation>
    </message>
    <message>
        <source>Monitoramento Viagem</source>
        <translation>Trip Monitoring</translation>
    </message>
    <message>
        <source>Realizar Integração Automática com Sistema de Monitoramento</source>
        <translation>Integrate Automatically with the Monitoring System</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Transportadora_CND</name>
    <message>
        <source>Certidão de Negatividade de Débitos</source>
        <translation>Clearance Certificate of Debts</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Expiry Date</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Transportadora_Seguro</name>
    <message>
        <source>Detalhes Transportadora Seguro</source>
        <translation>Carrier Insurance Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Seguradora</source>
        <translation>Insurer</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Número Apólice</source>
        <translation>Policy Number</translation>
    </message>
    <message>
        <source>Data Contrato</source>
        <translation>Contract Date</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Expiry Date</translation>
    </message>
    <message>
        <source>Valor Garantia Apólice</source>
        <translation>Policy Coverage Amount</translation>
    </message>
    <message>
        <source>Valor Garantia Fracionado</source>
        <translation>Split Coverage Amount</translation>
    </message>
</context>
<context>
    <name>TF_Entidade2_Transportadora_Serie</name>
    <message>
        <source>Detalhes Configuração por Empresa</source>
        <translation>Configuration per Company Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Série Fora do Estado</source>
        <translation>Out-of-State Series</translation>
    </message>
    <message>
        <source>Série MDFE</source>
        <translation>MDF-e Series</translation>
    </message>
</context>
<context>
    <name>TF_Enviar_Pagamento_Banco</name>
    <message>
        <source>Enviar Pagamento Eletrônico para o Banco</source>
        <translation>Send Electronic Payment to the Bank</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Aprovados</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Enviados</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TF_Escolha_Documentos</name>
    <message>
        <source>Escolha de documentos</source>
        <translation>Choice of documents</translation>
    </message>
    <message>
        <source>&amp;Procurar (número ou cliente)</source>
        <translation>&amp;Search (number or customer)</translation>
    </message>
    <message>
        <source>Procurar</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Selecione um ou mais (Ctrl ou Shift para mais de um).</source>
        <translation>Select one or more (Ctrl or Shift for more than one).</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TF_ExportarDocumentos</name>
    <message>
        <source>Exportar Documentos</source>
        <translation>Export Documents</translation>
    </message>
    <message>
        <source>Tipo de Arquivo</source>
        <translation>File Type</translation>
    </message>
    <message>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Pasta</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>TF_GerarParcelasContasPagar</name>
    <message>
        <source>Gerar Parcelas Contas Pagar</source>
        <translation>Make Payable Instalments</translation>
    </message>
    <message>
        <source>Parcelas</source>
        <translation>Instalments</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Instalment Amount</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Prazo</source>
        <translation>Term</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Dias</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>Dia</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
</context>
<context>
    <name>TF_GerarParcelasContasReceber</name>
    <message>
        <source>Parcelas</source>
        <translation>Instalments</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Dias</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation>Instalment Amount</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Grava e fecha a tela</source>
        <translation>Saves and closes the screen</translation>
    </message>
</context>
<context>
    <name>TF_HistoricoAlteracaoNFEntrada</name>
    <message>
        <source>Histórico de alterações Efetuadas...</source>
        <translation>History of changes made...</translation>
    </message>
</context>
<context>
    <name>TF_Historico_Consumo_Compras</name>
    <message>
        <source>Consulta e Impressão de Solicitações de Compra</source>
        <translation>Purchase Requests Query and Print</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Solicitações</source>
        <translation>Requests</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Selecionar tudo ...</source>
        <translation>Select all ...</translation>
    </message>
</context>
<context>
    <name>TF_Historico_Entidade</name>
    <message>
        <source>Histórico de alterações Efetuadas...</source>
        <translation>History of changes made...</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Pesquisar</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>TF_Impressao_Cheque_Adiciona_Morvial</name>
    <message>
        <source>Adicionar Cheques</source>
        <translation>Add Cheques</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Runs the query</translation>
    </message>
</context>
<context>
    <name>TF_Impressao_Cheque_Modifica_Morvial</name>
    <message>
        <source>Modificar Cheque</source>
        <translation>Change Cheque</translation>
    </message>
    <message>
        <source>Nº</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Payable to</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
</context>
<context>
    <name>TF_Impressao_Cheque_Morvial</name>
    <message>
        <source>Impressão dos Cheques</source>
        <translation>Cheque Printing</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa o banco (F3)</source>
        <translation>Searches the bank (F3)</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Pesquisa a agência (F3)</source>
        <translation>Searches the branch (F3)</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Pesquisa a conta (F3)</source>
        <translation>Searches the account (F3)</translation>
    </message>
    <message>
        <source>Numeração de Cheques</source>
        <translation>Cheque Numbering</translation>
    </message>
    <message>
        <source>Inicial</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Executa a consulta</source>
        <translation>Runs the query</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
</context>
<context>
    <name>TF_Instrucao_Titulo</name>
    <message>
        <source>Instrução</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>&lt; Nenhum &gt;</source>
        <translation>&lt; None &gt;</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Daily Late Interest</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper Case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower Case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Pesquisar e &amp;Incluir</source>
        <translation>&amp;Search and Add</translation>
    </message>
    <message>
        <source>Todos os Títulos de Pastas Fechadas</source>
        <translation>All Titles of Closed Folders</translation>
    </message>
    <message>
        <source>Títulos</source>
        <translation>Titles</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Selecionar &amp;Todos</source>
        <translation>&amp;Select All</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0.00</source>
        <translation>0.00</translation>
    </message>
</context>
<context>
    <name>TF_Instrucao_Titulo_Detalhe</name>
    <message>
        <source>Detalhes Instrução</source>
        <translation>Instruction Details</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_IntegracaoMonitoramentoViagens</name>
    <message>
        <source>Integração Monioramento de Viagem</source>
        <translation>Trip Monitoring Integration</translation>
    </message>
    <message>
        <source>Romaneio:</source>
        <translation>Load:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Plate:</translation>
    </message>
    <message>
        <source>Transportador:</source>
        <translation>Carrier:</translation>
    </message>
    <message>
        <source> Progresso </source>
        <translation> Progress </translation>
    </message>
    <message>
        <source>Operações</source>
        <translation>Operations</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Resolve</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Login_Confirmacao</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Type the user name and the password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>TF_MensagemNossoNumero</name>
    <message>
        <source>Limite da Faixa de Nosso Número atingido ...</source>
        <translation>Our-number range limit reached ...</translation>
    </message>
    <message>
        <source>Este aviso deixa de aparecer quando a faixa de nosso número da conta for renovada ou quando o aviso de fim de faixa for desligado no cadastro da conta corrente.</source>
        <translation>This warning stops appearing when the account's our-number range is renewed or when the end-of-range warning is switched off in the bank account record.</translation>
    </message>
</context>
<context>
    <name>TF_MotivoDevolucao</name>
    <message>
        <source>Motivo Devolução</source>
        <translation>Return Reason</translation>
    </message>
</context>
<context>
    <name>TF_MotivoDevolucaoDetalhe</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Setor Ocorrência</source>
        <translation>Occurrence Sector</translation>
    </message>
    <message>
        <source>Quebra de Peso</source>
        <translation>Weight Loss</translation>
    </message>
    <message>
        <source>Confirmar Motivo na Recepção Física</source>
        <translation>Confirm Reason at the Physical Receipt</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
</context>
<context>
    <name>TF_Movimento_Bancario_Detalhe_Novo</name>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Payable to</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Valor Câmbio</source>
        <translation>Exchange Amount</translation>
    </message>
    <message>
        <source>Data Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Saldo Anterior</source>
        <translation>Previous Balance</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Saldo Atual</source>
        <translation>Current Balance</translation>
    </message>
    <message>
        <source>Saldo sem Cheques Pré (Pagar)</source>
        <translation>Balance without Post-dated Cheques (Payable)</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Bank Statement Balance</translation>
    </message>
</context>
<context>
    <name>TF_Movimento_Bancario_Novo</name>
    <message>
        <source>Movimento de Contas</source>
        <translation>Account Movements</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa a conta (F3)</source>
        <translation>Searches the account (F3)</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lançamentos Demonstrativos</source>
        <translation>Statement Entries</translation>
    </message>
    <message>
        <source>Saldo Anterior</source>
        <translation>Previous Balance</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Saldo Atual</source>
        <translation>Current Balance</translation>
    </message>
    <message>
        <source>Saldo sem Cheques Pré (Pagar)</source>
        <translation>Balance without Post-dated Cheques (Payable)</translation>
    </message>
    <message>
        <source>Saldo Extrato Banco</source>
        <translation>Bank Statement Balance</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntrada</name>
    <message>
        <source>Notas Entrada</source>
        <translation>Purchase Invoices</translation>
    </message>
    <message>
        <source>E&amp;mpresa</source>
        <translation>&amp;Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>* Fechadas</source>
        <translation>* Closed</translation>
    </message>
    <message>
        <source>* Canceladas</source>
        <translation>* Cancelled</translation>
    </message>
    <message>
        <source>* Denegadas</source>
        <translation>* Denied</translation>
    </message>
    <message>
        <source>Executa Consulta</source>
        <translation>Run Query</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unmark All</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalhe</name>
    <message>
        <source>Detalhes Nota Entrada</source>
        <translation>Purchase Invoice Details</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Incoming Invoice</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Chave de acesso NFe</source>
        <translation>NF-e access key</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Nº Timbrado</source>
        <translation>Stamp No.</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Payment Form</translation>
    </message>
    <message>
        <source>Dados</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Valor Produtos</source>
        <translation>Products Amount</translation>
    </message>
    <message>
        <source>Descontos</source>
        <translation>Discounts</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Freight</translation>
    </message>
    <message>
        <source>Despesas Acessórias</source>
        <translation>Ancillary Expenses</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>Valor IPI</source>
        <translation>IPI Amount</translation>
    </message>
    <message>
        <source>Valor Serviço</source>
        <translation>Services Amount</translation>
    </message>
    <message>
        <source>Subst. ICMS</source>
        <translation>ICMS Subst.</translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>UF Destino</source>
        <translation>Destination State</translation>
    </message>
    <message>
        <source>Modelo Documento</source>
        <translation>Document Model</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Código Objeto Custo</source>
        <translation>Cost Object Code</translation>
    </message>
    <message>
        <source>Tipo Ligação</source>
        <translation>Connection Type</translation>
    </message>
    <message>
        <source>Grupo Tensão</source>
        <translation>Voltage Group</translation>
    </message>
    <message>
        <source>O&amp;bservação</source>
        <translation>&amp;Note</translation>
    </message>
    <message>
        <source>Observação &amp;Livro Fiscal</source>
        <translation>&amp;Fiscal Book Note</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Placa Veículo / UF</source>
        <translation>Vehicle Plate / State</translation>
    </message>
    <message>
        <source>Modalidade Frete</source>
        <translation>Freight Modality</translation>
    </message>
    <message>
        <source>Modalidade Transporte</source>
        <translation>Transport Modality</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Modifica registro </source>
        <translation>Modify record </translation>
    </message>
    <message>
        <source>Impostos</source>
        <translation>Taxes</translation>
    </message>
    <message>
        <source>ICMS/IPI/PIS/COFINS/ISS</source>
        <translation>ICMS/IPI/PIS/COFINS/ISS</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Outros Impostos</source>
        <translation>Other Taxes</translation>
    </message>
    <message>
        <source>A&amp;diciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Rateio de Frete</source>
        <translation>Freight Apportionment</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Financeiro</source>
        <translation>Financial</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheItemDevolucao</name>
    <message>
        <source>Detalhes Item Entrada - Devolução</source>
        <translation>Purchase Item Details - Return</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>Tributação</source>
        <translation>Taxation</translation>
    </message>
    <message>
        <source>CFOP</source>
        <translation>CFOP</translation>
    </message>
    <message>
        <source>Seguro</source>
        <translation>Insurance</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Freight</translation>
    </message>
    <message>
        <source>NCM</source>
        <translation>NCM</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Sit. Tributária</source>
        <translation>Tax Status</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Alíquota Redução</source>
        <translation>Reduction Rate</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <source>Valor Imposto</source>
        <translation>Tax Amount</translation>
    </message>
    <message>
        <source>ICMS Diferido</source>
        <translation>Deferred ICMS</translation>
    </message>
    <message>
        <source>ICMS ST</source>
        <translation>ICMS ST</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>PIS/COFINS</source>
        <translation>PIS/COFINS</translation>
    </message>
    <message>
        <source>Base de Crédito</source>
        <translation>Credit Base</translation>
    </message>
    <message>
        <source>Tipo de Crédito</source>
        <translation>Credit Type</translation>
    </message>
    <message>
        <source>Situação Tributária</source>
        <translation>Tax Status</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>PIS Rate</translation>
    </message>
    <message>
        <source>Valor PIS</source>
        <translation>PIS Amount</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>COFINS Rate</translation>
    </message>
    <message>
        <source>Valor COFINS</source>
        <translation>COFINS Amount</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheItemEspecie</name>
    <message>
        <source>Detalhes dos Itens da Nota de Entrada</source>
        <translation>Purchase Invoice Item Details</translation>
    </message>
    <message>
        <source>Espécie Gado</source>
        <translation>Cattle Species</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>Tributação</source>
        <translation>Taxation</translation>
    </message>
    <message>
        <source>CFOP</source>
        <translation>CFOP</translation>
    </message>
    <message>
        <source>NCM</source>
        <translation>NCM</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Sit. Tributária ICMS</source>
        <translation>ICMS Tax Status</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Alíquota Redução</source>
        <translation>Reduction Rate</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <source>Valor Imposto</source>
        <translation>Tax Amount</translation>
    </message>
    <message>
        <source>ICMS Diferido</source>
        <translation>Deferred ICMS</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>Sit. Tributária</source>
        <translation>Tax Status</translation>
    </message>
    <message>
        <source>PIS/COFINS</source>
        <translation>PIS/COFINS</translation>
    </message>
    <message>
        <source>Base de Crédito</source>
        <translation>Credit Base</translation>
    </message>
    <message>
        <source>Tipo de Crédito</source>
        <translation>Credit Type</translation>
    </message>
    <message>
        <source>Situação Tributária</source>
        <translation>Tax Status</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>PIS Rate</translation>
    </message>
    <message>
        <source>Valor PIS</source>
        <translation>PIS Amount</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>COFINS Rate</translation>
    </message>
    <message>
        <source>Valor COFINS</source>
        <translation>COFINS Amount</translation>
    </message>
    <message>
        <source>Crédito Presumido</source>
        <translation>Presumed Credit</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheItemNota</name>
    <message>
        <source>Detalhe dos Itens  da Nota de Entrada</source>
        <translation>Purchase Invoice  Item Details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Peso (Kg)</source>
        <translation>Weight (Kg)</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>Classificação Fiscal</source>
        <translation>Tax Classification</translation>
    </message>
    <message>
        <source>Tributação</source>
        <translation>Taxation</translation>
    </message>
    <message>
        <source>NCM</source>
        <translation>NCM</translation>
    </message>
    <message>
        <source>CFOP</source>
        <translation>CFOP</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
    <message>
        <source>Situação Tributária</source>
        <translation>Tax Status</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Redução ICMS</source>
        <translation>ICMS Reduction</translation>
    </message>
    <message>
        <source>ICMS Diferido</source>
        <translation>Deferred ICMS</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>ICMS Amount</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>Situação Tributária IPI</source>
        <translation>IPI Tax Status</translation>
    </message>
    <message>
        <source>Alíquota IPI</source>
        <translation>IPI Rate</translation>
    </message>
    <message>
        <source>Valor IPI</source>
        <translation>IPI Amount</translation>
    </message>
    <message>
        <source>PIS/COFINS</source>
        <translation>PIS/COFINS</translation>
    </message>
    <message>
        <source>Base de Crédito</source>
        <translation>Credit Base</translation>
    </message>
    <message>
        <source>Tipo de Crédito</source>
        <translation>Credit Type</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <source>Alíquota PIS</source>
        <translation>PIS Rate</translation>
    </message>
    <message>
        <source>Valor PIS</source>
        <translation>PIS Amount</translation>
    </message>
    <message>
        <source>Alíquota COFINS</source>
        <translation>COFINS Rate</translation>
    </message>
    <message>
        <source>Valor COFINS</source>
        <translation>COFINS Amount</translation>
    </message>
    <message>
        <source>Crédito Presumido</source>
        <translation>Presumed Credit</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheOutraTributacao</name>
    <message>
        <source>Detalhes Imposto</source>
        <translation>Tax Details</translation>
    </message>
    <message>
        <source>Imposto</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Natureza Operação</source>
        <translation>Nature of Operation</translation>
    </message>
    <message>
        <source>Código Retenção</source>
        <translation>Withholding Code</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Destacado</source>
        <translation>Itemized</translation>
    </message>
</context>
<context>
    <name>TF_NotasEntradaDetalheTributacao</name>
    <message>
        <source>Nota Entrada Tributacão  Detalhes</source>
        <translation>Purchase Invoice Taxation  Details</translation>
    </message>
    <message>
        <source>Tipo Imposto</source>
        <translation>Tax Type</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <source>Alíquota</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Valor Imposto</source>
        <translation>Tax Amount</translation>
    </message>
    <message>
        <source>Alíquota Correspondente</source>
        <translation>Corresponding Rate</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>TF_Notify</name>
    <message>
        <source>Remetente</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Destinatários</source>
        <translation>Recipients</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches the whole field</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Beginning with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>TF_PreCadastroEntidadeMotivoCancelamento</name>
    <message>
        <source>Motivo Cancelamento Pré Cadastro de Cliente</source>
        <translation>Reason for Cancelling the Customer Pre-Registration</translation>
    </message>
    <message>
        <source>Motivo do Cancelamento</source>
        <translation>Reason for Cancelling</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation>Shows the report on the screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation>Prints the report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation>Closes the screen</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
</context>
<context>
    <name>TF_Processar_Retorno</name>
    <message>
        <source>Processar Retorno de Pagamentos</source>
        <translation>Process Payment Return</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Executar</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>Confirmação de Agendamento</source>
        <translation>Schedule Confirmation</translation>
    </message>
    <message>
        <source>Ocorrência</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>&amp;Processa Retorno</source>
        <translation>&amp;Process Return</translation>
    </message>
    <message>
        <source>&amp;Cancelar Títulos</source>
        <translation>&amp;Cancel Titles</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo</name>
    <message>
        <source>Liquidação de Títulos</source>
        <translation>Title Settlement</translation>
    </message>
    <message>
        <source>Títulos Pendentes</source>
        <translation>Pending Titles</translation>
    </message>
    <message>
        <source>Da&amp;ta Base</source>
        <translation>&amp;Base Date</translation>
    </message>
    <message>
        <source>&amp;Local</source>
        <translation>&amp;Location</translation>
    </message>
    <message>
        <source>&amp;Empresa</source>
        <translation>&amp;Company</translation>
    </message>
    <message>
        <source>&amp;Critério</source>
        <translation>&amp;Criterion</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Mês &amp;Vencimento</source>
        <translation>&amp;Due Month</translation>
    </message>
    <message>
        <source>Executa</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>T&amp;ipo Baixa</source>
        <translation>&amp;Settlement Type</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>&amp;Baixar</source>
        <translation>&amp;Settle</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Títulos Liquidados</source>
        <translation>Settled Titles</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Settlement Type</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Im&amp;prime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Amount</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Detalhes do Movimento</source>
        <translation>Movement Details</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Ca&amp;ncelar</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Banco</name>
    <message>
        <source>Recebimento Título</source>
        <translation>Title Receipt</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Títulos Selecionados</source>
        <translation>Selected Titles</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Banco_Detalhe</name>
    <message>
        <source>Detalhes Recebimento Título</source>
        <translation>Title Receipt Details</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Valor em Aberto</source>
        <translation>Amount Outstanding</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>&amp;Bruto</source>
        <translation>&amp;Gross</translation>
    </message>
    <message>
        <source>&amp;Líquido</source>
        <translation>&amp;Net</translation>
    </message>
    <message>
        <source>Acréscimo 1</source>
        <translation>Surcharge 1</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Acréscimo 2</source>
        <translation>Surcharge 2</translation>
    </message>
    <message>
        <source>Desconto 1</source>
        <translation>Discount 1</translation>
    </message>
    <message>
        <source>Desconto 2</source>
        <translation>Discount 2</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Cheque</name>
    <message>
        <source>Detalhes Recebimento</source>
        <translation>Receipt Details</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Títulos</source>
        <translation>Titles</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Cheques</source>
        <translation>Cheques</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Cheque_Detalhe</name>
    <message>
        <source>Detalhe Recebimento Cheque</source>
        <translation>Cheque Receipt Detail</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Código Barra</source>
        <translation>Bar Code</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Original Due Date</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Portador</source>
        <translation>Bearer</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Set Up</translation>
    </message>
    <message>
        <source>Leitor Desativado</source>
        <translation>Reader Off</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Conversao</name>
    <message>
        <source>Detalhes Recebimento</source>
        <translation>Receipt Details</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Im&amp;prime</source>
        <translation>&amp;Print</translation>
    </message>
</context>
<context>
    <name>TF_Recebimento_Titulo_Conversao_Detalhe</name>
    <message>
        <source>Detalhes Recebimento</source>
        <translation>Receipt Details</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Collection Kind</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Original Due Date</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Daily Late Interest</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>%  até</source>
        <translation>%  up to</translation>
    </message>
    <message>
        <source>Nº Título Banco</source>
        <translation>Bank Title No.</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Expenses</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Recibo</name>
    <message>
        <source>Impressão de Recibos</source>
        <translation>Receipt Printing</translation>
    </message>
    <message>
        <source>Um recibo por cheque marcado na lista, para o favorecido assinar.</source>
        <translation>One receipt per cheque marked in the list, for the payee to sign.</translation>
    </message>
</context>
<context>
    <name>TF_Simulador_Credito</name>
    <message>
        <source>Simulador de Crédito</source>
        <translation>Credit Simulator</translation>
    </message>
    <message>
        <source>Tipo Garantia</source>
        <translation>Guarantee Type</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Base Date</translation>
    </message>
    <message>
        <source>Valor Solicitado</source>
        <translation>Requested Amount</translation>
    </message>
    <message>
        <source>HA</source>
        <translation>HA</translation>
    </message>
    <message>
        <source>KG</source>
        <translation>KG</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation>Closes the screen</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Closes the screen</translation>
    </message>
</context>
<context>
    <name>TF_Solicita_Alteracao_Limite_Credito_Detalhe</name>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>CNPJ </source>
        <translation>CNPJ </translation>
    </message>
    <message>
        <source>Razão Social </source>
        <translation>Company Name </translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Valor Solicitado</source>
        <translation>Requested Amount</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>Tolerância Categ.</source>
        <translation>Category Tolerance</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Pedidos Pendentes</source>
        <translation>Pending Orders</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Limit per Order</translation>
    </message>
</context>
<context>
    <name>TF_TipoCodBar</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TF_Tipo_Tabela</name>
    <message>
        <source>Tipos Tabela</source>
        <translation>Table Types</translation>
    </message>
</context>
<context>
    <name>TF_Tipo_Tabela_Detalhe</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Necessita Aprovação</source>
        <translation>Needs Approval</translation>
    </message>
    <message>
        <source>Permite Alterar Preço na Digitação do Pedido</source>
        <translation>Allows Changing the Price When Entering the Order</translation>
    </message>
    <message>
        <source>Tabela de Custo</source>
        <translation>Cost Table</translation>
    </message>
    <message>
        <source>Campanha Venda</source>
        <translation>Sales Campaign</translation>
    </message>
    <message>
        <source>Tabela de Venda</source>
        <translation>Sales Table</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar</name>
    <message>
        <source>Título a Pagar</source>
        <translation>Payable Title</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Pesquisa (F9)</source>
        <translation>Search (F9)</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper Case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower Case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Abertos</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Liquidados</source>
        <translation>Settled</translation>
    </message>
    <message>
        <source>Vencidos</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>PagFor</source>
        <translation>PagFor</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_DataPagamento</name>
    <message>
        <source>Informe a data</source>
        <translation>Enter the date</translation>
    </message>
    <message>
        <source>Data Pagamento</source>
        <translation>Payment Date</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe</name>
    <message>
        <source>Título Pagar Detalhe</source>
        <translation>Payable Title Detail</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Cotação Dia</source>
        <translation>Day's Rate</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Original Due Date</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Até</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Desconto Diário</source>
        <translation>Daily Discount</translation>
    </message>
    <message>
        <source>Até Vencimento</source>
        <translation>Until Due Date</translation>
    </message>
    <message>
        <source>Taxa de Boleto</source>
        <translation>Boleto Fee</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Daily Late Interest</translation>
    </message>
    <message>
        <source>Valor Juros</source>
        <translation>Interest Amount</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Expenses</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Rebate</translation>
    </message>
    <message>
        <source>Valor Carteira</source>
        <translation>Portfolio Amount</translation>
    </message>
    <message>
        <source>Banco Portador</source>
        <translation>Bearer Bank</translation>
    </message>
    <message>
        <source>Nº Título Banco</source>
        <translation>Bank Title No.</translation>
    </message>
    <message>
        <source>Valor Líquido</source>
        <translation>Net Amount</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Updated Amount</translation>
    </message>
    <message>
        <source>Usuários</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Visto</source>
        <translation>Visa</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Approval</translation>
    </message>
    <message>
        <source>Redirecionamento</source>
        <translation>Redirection</translation>
    </message>
    <message>
        <source>Fechamento Câmbio</source>
        <translation>Exchange Closing</translation>
    </message>
    <message>
        <source>Ordem de Venda</source>
        <translation>Sales Order</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Observação PagFor</source>
        <translation>PagFor Note</translation>
    </message>
    <message>
        <source>Distribuição Financeira</source>
        <translation>Financial Distribution</translation>
    </message>
    <message>
        <source>A&amp;diciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>M&amp;odifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Valor Título</source>
        <translation>Title Amount</translation>
    </message>
    <message>
        <source>Distribuído</source>
        <translation>Distributed</translation>
    </message>
    <message>
        <source>A Distribuir</source>
        <translation>To Distribute</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Aplicar</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Modalidade Pagamento</source>
        <translation>Payment Modality</translation>
    </message>
    <message>
        <source>0,00</source>
        <translation>0,00</translation>
    </message>
    <message>
        <source>Ad&amp;iciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Excl&amp;ui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Histórico Pagamento</source>
        <translation>Payment History</translation>
    </message>
    <message>
        <source>Esta aba ainda não está disponível nesta versão.</source>
        <translation>This tab is not available in this version yet.</translation>
    </message>
    <message>
        <source>Ocorrências</source>
        <translation>Occurrences</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>Abrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Incoming Invoice</translation>
    </message>
    <message>
        <source>Compensado</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>Ressarcido</source>
        <translation>Refunded</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Notas de Entrada</source>
        <translation>Incoming Invoices</translation>
    </message>
    <message>
        <source>&amp;Vencimentos</source>
        <translation>&amp;Due Dates</translation>
    </message>
    <message>
        <source> &amp;Anexos</source>
        <translation> &amp;Attachments</translation>
    </message>
    <message>
        <source>Valor Pago: 0,00</source>
        <translation>Amount Paid: 0,00</translation>
    </message>
    <message>
        <source>Baixas com o Adiantamento</source>
        <translation>Settlements with the Advance</translation>
    </message>
    <message>
        <source>Histórico Cancelamento PagFor</source>
        <translation>PagFor Cancellation History</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Títulos de Adiantamento</source>
        <translation>Advance Titles</translation>
    </message>
    <message>
        <source>Total Pago: 0,00</source>
        <translation>Total Paid: 0,00</translation>
    </message>
    <message>
        <source>Hist. Cancelamento Baixa</source>
        <translation>Settlement Cancellation Hist.</translation>
    </message>
    <message>
        <source>Histórico Aprovação</source>
        <translation>Approval History</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Anexos</name>
    <message>
        <source>Título Pagar Detalhe Anexos</source>
        <translation>Payable Title Detail Attachments</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada</name>
    <message>
        <source>Titulo Pagar Detalhe Anexos Nota Entrada</source>
        <translation>Payable Title Detail Incoming Invoice Attachments</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Custo</name>
    <message>
        <source>Distribuição Financeira</source>
        <translation>Financial Distribution</translation>
    </message>
    <message>
        <source>Distribuído</source>
        <translation>Distributed</translation>
    </message>
    <message>
        <source>A Distribuir</source>
        <translation>To Distribute</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Observaçâo</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Histórico Contábil</source>
        <translation>Accounting Narrative</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Modalidade</name>
    <message>
        <source>Modalidade de Pagamento</source>
        <translation>Payment Modality</translation>
    </message>
    <message>
        <source>Banco Pagador</source>
        <translation>Paying Bank</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Pesquisa Banco</source>
        <translation>Bank Search</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Cadastrar Bancos</source>
        <translation>Register Banks</translation>
    </message>
    <message>
        <source>Banco do Brasil</source>
        <translation>Banco do Brasil</translation>
    </message>
    <message>
        <source>Modalidade</source>
        <translation>Modality</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Checking Account</translation>
    </message>
    <message>
        <source>Favorecido</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>CNPJ/CPF</source>
        <translation>CNPJ/CPF</translation>
    </message>
    <message>
        <source> Tipo Lay-Out </source>
        <translation> Layout Type </translation>
    </message>
    <message>
        <source>Código de Barra / Linha Digitável</source>
        <translation>Bar Code / Typeable Line</translation>
    </message>
    <message>
        <source>Leitor CodBar desativado</source>
        <translation>Bar code reader off</translation>
    </message>
    <message>
        <source>Santander</source>
        <translation>Santander</translation>
    </message>
    <message>
        <source>Banrisul</source>
        <translation>Banrisul</translation>
    </message>
    <message>
        <source>Bradesco</source>
        <translation>Bradesco</translation>
    </message>
    <message>
        <source>PIX</source>
        <translation>PIX</translation>
    </message>
    <message>
        <source>Tipo de Chave</source>
        <translation>Key Type</translation>
    </message>
    <message>
        <source>Chave Pix</source>
        <translation>Pix Key</translation>
    </message>
    <message>
        <source>Pix QR-CODE</source>
        <translation>Pix QR-CODE</translation>
    </message>
    <message>
        <source>Itaú</source>
        <translation>Itaú</translation>
    </message>
    <message>
        <source>Banco Real</source>
        <translation>Banco Real</translation>
    </message>
    <message>
        <source>HSBC</source>
        <translation>HSBC</translation>
    </message>
    <message>
        <source>Unibanco</source>
        <translation>Unibanco</translation>
    </message>
    <message>
        <source>Safra</source>
        <translation>Safra</translation>
    </message>
    <message>
        <source>Sofisa</source>
        <translation>Sofisa</translation>
    </message>
    <message>
        <source>CitiBank</source>
        <translation>CitiBank</translation>
    </message>
    <message>
        <source>SICOOB</source>
        <translation>SICOOB</translation>
    </message>
    <message>
        <source>Campos do Código de Barras</source>
        <translation>Bar Code Fields</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Detalhe_Ocorrencia</name>
    <message>
        <source>Detalhes Ocorrências</source>
        <translation>Occurrence Details</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Ocorrência</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Ocorrencia</name>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Pagar_Vencimentos_Notas_Entrada</name>
    <message>
        <source>Vencimentos da Nota de Entrada</source>
        <translation>Incoming Invoice Due Dates</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo</name>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper Case</translation>
    </message>
    <message>
        <source>Minúsc&amp;ulas</source>
        <translation>&amp;Lower Case</translation>
    </message>
    <message>
        <source>I&amp;dêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Abertos</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Liquidados</source>
        <translation>Settled</translation>
    </message>
    <message>
        <source>Vencidos</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Opções de filtragem</source>
        <translation>Filter options</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>&amp;Boleto</source>
        <translation>&amp;Boleto</translation>
    </message>
    <message>
        <source>&amp;Reabertura</source>
        <translation>&amp;Reopening</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unmark All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe</name>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Cedente</source>
        <translation>Beneficiary</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Collection Kind</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Checking Account</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Banco Correspondente</source>
        <translation>Correspondent Bank</translation>
    </message>
    <message>
        <source>Conta Correspondente</source>
        <translation>Correspondent Account</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Original Due Date</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Daily Late Interest</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Data Desconto</source>
        <translation>Discount Date</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Rebate</translation>
    </message>
    <message>
        <source>Despesas</source>
        <translation>Expenses</translation>
    </message>
    <message>
        <source>Câmbio Fechamento</source>
        <translation>Closing Exchange</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Cotação do dia</source>
        <translation>Day's rate</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Updated Amount</translation>
    </message>
    <message>
        <source>Valor Convertido</source>
        <translation>Converted Amount</translation>
    </message>
    <message>
        <source>Documento Origem</source>
        <translation>Source Document</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Nota Entrada</source>
        <translation>Incoming Invoice</translation>
    </message>
    <message>
        <source>Instruções</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Duplo clique para mostrar a observação</source>
        <translation>Double-click to show the note</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Negociação</source>
        <translation>Negotiation</translation>
    </message>
    <message>
        <source>Borderô</source>
        <translation>Bordereau</translation>
    </message>
    <message>
        <source>Data </source>
        <translation>Date </translation>
    </message>
    <message>
        <source>Carteira </source>
        <translation>Portfolio </translation>
    </message>
    <message>
        <source>Quantidade Títulos </source>
        <translation>Number of Titles </translation>
    </message>
    <message>
        <source>Factoring</source>
        <translation>Factoring</translation>
    </message>
    <message>
        <source>Factoring </source>
        <translation>Factoring </translation>
    </message>
    <message>
        <source>Taxa </source>
        <translation>Rate </translation>
    </message>
    <message>
        <source>Custo Registro </source>
        <translation>Registration Cost </translation>
    </message>
    <message>
        <source>Banco </source>
        <translation>Bank </translation>
    </message>
    <message>
        <source>Conta Corrente </source>
        <translation>Checking Account </translation>
    </message>
    <message>
        <source>Produto Financeiro </source>
        <translation>Financial Product </translation>
    </message>
    <message>
        <source>Valor Bruto </source>
        <translation>Gross Amount </translation>
    </message>
    <message>
        <source>Juros </source>
        <translation>Interest </translation>
    </message>
    <message>
        <source>Tarifa </source>
        <translation>Fee </translation>
    </message>
    <message>
        <source>Recompra </source>
        <translation>Buyback </translation>
    </message>
    <message>
        <source>Outras Taxas </source>
        <translation>Other Fees </translation>
    </message>
    <message>
        <source>Valor Líquido </source>
        <translation>Net Amount </translation>
    </message>
    <message>
        <source>Título retornado para a Carteira de Cobrança</source>
        <translation>Title returned to the Collection Portfolio</translation>
    </message>
    <message>
        <source>Lucros e Perdas</source>
        <translation>Profit and Loss</translation>
    </message>
    <message>
        <source>Moeda Lucro/Perda</source>
        <translation>Profit/Loss Currency</translation>
    </message>
    <message>
        <source>Valor Lucro/Perda</source>
        <translation>Profit/Loss Amount</translation>
    </message>
    <message>
        <source>Histórico Recebimento</source>
        <translation>Receipt History</translation>
    </message>
    <message>
        <source>Moeda Nacional</source>
        <translation>Local Currency</translation>
    </message>
    <message>
        <source>Liquidado</source>
        <translation>Settled</translation>
    </message>
    <message>
        <source>Valor Aberto</source>
        <translation>Open Amount</translation>
    </message>
    <message>
        <source>Valor Cancelado</source>
        <translation>Cancelled Amount</translation>
    </message>
    <message>
        <source>Boleto</source>
        <translation>Boleto</translation>
    </message>
    <message>
        <source>Visualiza</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Complementar</source>
        <translation>Complementary</translation>
    </message>
    <message>
        <source>Nosso número</source>
        <translation>Our number</translation>
    </message>
    <message>
        <source>Serasa/PEFIN</source>
        <translation>Serasa/PEFIN</translation>
    </message>
    <message>
        <source>Títulos do boleto PEFIN</source>
        <translation>PEFIN boleto titles</translation>
    </message>
    <message>
        <source>Boleto PEFIN</source>
        <translation>PEFIN Boleto</translation>
    </message>
    <message>
        <source>Comentários</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Acompanhamentos de cobrança do título.</source>
        <translation>Collection follow-ups of the title.</translation>
    </message>
    <message>
        <source>Duplo clique para visualizar o comentário</source>
        <translation>Double-click to see the comment</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Comissão transferida para o(s) Título(s)</source>
        <translation>Commission moved to the Title(s)</translation>
    </message>
    <message>
        <source>Hist. Cancelamento Baixa</source>
        <translation>Settlement Cancellation Hist.</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe_Boleto</name>
    <message>
        <source>Impressão Boleto</source>
        <translation>Boleto Printing</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Base Date</translation>
    </message>
    <message>
        <source>Valor Documento</source>
        <translation>Document Amount</translation>
    </message>
    <message>
        <source>Valor Original</source>
        <translation>Original Amount</translation>
    </message>
    <message>
        <source>Valor Em Aberto</source>
        <translation>Amount Outstanding</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Updated Amount</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar</name>
    <message>
        <source>Título a Receber Detalhe - Boleto Complementar</source>
        <translation>Receivable Title Detail - Complementary Boleto</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Collection Kind</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Checking Account</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Atualizado</source>
        <translation>Updated</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza</name>
    <message>
        <source>Detalhes Título Receber</source>
        <translation>Receivable Title Details</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Collection Kind</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Checking Account</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issue</translation>
    </message>
    <message>
        <source>Vencimento Original</source>
        <translation>Original Due Date</translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation>Due Date</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Multa</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Mora Diária</source>
        <translation>Daily Late Interest</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Abatimento</source>
        <translation>Rebate</translation>
    </message>
    <message>
        <source>Valor Atualizado</source>
        <translation>Updated Amount</translation>
    </message>
    <message>
        <source>Nº Título Banco</source>
        <translation>Bank Title No.</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_Titulo_Receber_Novo_Detalhe_Instrucao</name>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Instrução</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>TF_Transferencia_Manual</name>
    <message>
        <source>Transferência Bancária</source>
        <translation>Bank Transfer</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Índice</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Câmbio de</source>
        <translation>Exchange of</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
</context>
<context>
    <name>TF_eDoc</name>
    <message>
        <source>Gerenciador e-Doc</source>
        <translation>e-Doc manager</translation>
    </message>
    <message>
        <source>NFe</source>
        <translation>NF-e</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Entidade</source>
        <translation>Entity</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue date</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Feito por</source>
        <translation>Made by</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancellation</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Ordem de Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>CTe</source>
        <translation>CT-e</translation>
    </message>
    <message>
        <source>Viagem</source>
        <translation>Trip</translation>
    </message>
    <message>
        <source>MDFe</source>
        <translation>MDF-e</translation>
    </message>
    <message>
        <source>NFSe</source>
        <translation>NFS-e</translation>
    </message>
    <message>
        <source> DFe </source>
        <translation> DFe </translation>
    </message>
    <message>
        <source>Entrada</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Operações</source>
        <translation>Operations</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>DANFE</source>
        <translation>DANFE</translation>
    </message>
    <message>
        <source>Envia</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation>Resolve</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Reenvia Email</source>
        <translation>Resend e-mail</translation>
    </message>
    <message>
        <source>Exporta XML</source>
        <translation>Export XML</translation>
    </message>
    <message>
        <source>Inutiliza</source>
        <translation>Void</translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Certificados</source>
        <translation>Certificates</translation>
    </message>
    <message>
        <source>Comprovantes</source>
        <translation>Receipts</translation>
    </message>
    <message>
        <source>Encerra</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Monitoramento</source>
        <translation>Monitoring</translation>
    </message>
    <message>
        <source>Termo Compromisso</source>
        <translation>Commitment term</translation>
    </message>
    <message>
        <source>Progresso</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Ambiente</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>Situação SEFAZ</source>
        <translation>SEFAZ status</translation>
    </message>
    <message>
        <source>Situação SCAN</source>
        <translation>SCAN status</translation>
    </message>
    <message>
        <source>Atualiza</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Consulta e Atualiza Status Serviço</source>
        <translation>Query and refresh the service status</translation>
    </message>
    <message>
        <source>Motivo Contingência</source>
        <translation>Contingency reason</translation>
    </message>
    <message>
        <source>Utilizar Gerenciador eDoc</source>
        <translation>Use the eDoc manager</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unmark All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Exportar para Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Formulário</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Comprovante</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Transmitir</source>
        <translation>Transmit</translation>
    </message>
    <message>
        <source>Documentos em Contingência não Autorizados: %s (Transmitir)</source>
        <translation>Contingency documents not authorised: %s (Transmit)</translation>
    </message>
</context>
</TS>