// Replaced by the payroll loader.
