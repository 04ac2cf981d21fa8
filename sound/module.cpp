// placeholder so the library has a source; replaced as the module grows
namespace sound {}
