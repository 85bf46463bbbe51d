<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_DetailGrid5</name>
    <message><source>F_DetailGrid5</source><translation>F_DetailGrid5</translation></message>
    <message><source>&amp;Novo</source><translation>&amp;New</translation></message>
    <message><source>&amp;Sair</source><translation>E&amp;xit</translation></message>
    <message><source>&amp;Adiciona</source><translation>&amp;Adds</translation></message>
    <message><source>&amp;Exclui</source><translation>&amp;Delete</translation></message>
    <message><source>Deseja excluir registro?</source><translation>Do you delete record?</translation></message>
    <message><source>Dados alterados. Deseja gravar o registro?</source><translation>Do you save record?</translation></message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message><source>EntryGrid5</source><translation>EntryGrid5</translation></message>
    <message><source>&amp;Novo</source><translation>&amp;New</translation></message>
    <message><source>&amp;Altera</source><translation>&amp;Edit</translation></message>
    <message><source>&amp;Exclui</source><translation>&amp;Delete</translation></message>
    <message><source>&amp;Filtro</source><translation>&amp;Filter</translation></message>
    <message><source>&amp;Localiza</source><translation>&amp;Find</translation></message>
    <message><source>&amp;Imprime</source><translation>&amp;Print</translation></message>
    <message><source>&amp;Sair</source><translation>E&amp;xit</translation></message>
    <message><source>Listagem </source><translation>Report</translation></message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message><source>&amp;Novo</source><translation>&amp;New</translation></message>
    <message><source>Cria um novo registro</source><translation>Makes a new record</translation></message>
    <message><source>&amp;Altera</source><translation>&amp;Edit</translation></message>
    <message><source>Altera o registro corrente</source><translation>Edits the current record</translation></message>
    <message><source>&amp;Exclui</source><translation>&amp;Delete</translation></message>
    <message><source>Exclui o registro corrente</source><translation>Deletes the current record</translation></message>
    <message><source>&amp;Filtro</source><translation>&amp;Filter</translation></message>
    <message><source>Filtra os dados</source><translation>Filters the data</translation></message>
    <message><source>&amp;Imprime</source><translation>&amp;Print</translation></message>
    <message><source>Imprime relatório de conferência</source><translation>Prints the checking report</translation></message>
    <message><source>&amp;Sair</source><translation>E&amp;xit</translation></message>
    <message><source>Fechar a tela</source><translation>Closes the screen</translation></message>
    <message><source>Permissões</source><translation>Permissions</translation></message>
</context>
</TS>
