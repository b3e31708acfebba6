#pragma once
// Brings the data file's schema up to date from the work file's catalogue.
void CreateNewTable();
